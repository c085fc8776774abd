#pragma once

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"

namespace Quenfold {

// Stand-in: the Orlun scoring numbers that the round's scorer reads; the Orlun model grows the module.
class OrlunScoreQFModule : public QFModule {
 public:
  OrlunScoreQFModule() = default;

  QFModuleProperty fundation_base_score{this, "fundation_base_score", 10};
};

}  // namespace Quenfold
