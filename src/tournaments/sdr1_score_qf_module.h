#pragma once

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"

namespace Quenfold {

// Stand-in: the head-to-head game's points that its board scorer reads; the tournaments grow the module.
class SDR1ScoreQFModule : public QFModule {
 public:
  QFModuleProperty base_points{this, "base_points", 1};
  QFModuleProperty score_first_bonus{this, "score_first_bonus", 1};
  QFModuleProperty round_win_4k_bonus{this, "round_win_4k_bonus", 50};
};

}  // namespace Quenfold
