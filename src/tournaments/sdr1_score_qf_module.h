#pragma once

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"

namespace Quenfold {

// The points of a Sedrin head-to-head round, read by its board scorer.
class SDR1ScoreQFModule : public QFModule {
 public:
  QFModuleProperty base_points{this, "base_points", 1};
  QFModuleProperty score_first_bonus{this, "score_first_bonus", 1};
  QFModuleProperty round_win_4k_bonus{this, "round_win_4k_bonus", 50};
};

}  // namespace Quenfold
