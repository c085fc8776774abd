#pragma once

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"

namespace Quenfold {

// Stand-in: the rate-us prompt's module; the rate-us prompt grows it.
class RateUsScreenQFModule : public QFModule {
 public:
  // The after-win prompt asks only once the tournament round number is above this.
  QFModuleProperty show_after_round{this, "show_after_wins", "0"};
};

}  // namespace Quenfold
