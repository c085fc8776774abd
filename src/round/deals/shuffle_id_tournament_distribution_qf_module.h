#pragma once

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"
#include "round/deals/shuffle_weight.h"
#include "round/shuffle_model.h"

namespace Quenfold {

// The weights of the three deal types in a practice game (round 0) and in tournament rounds 1 to 3.
class ShuffleIdTournamentDistributionQFModule : public QFModule {
 public:
  QFModuleProperty practice_4k{this, "practice_4k", 100};
  QFModuleProperty practice_easy_no_4k{this, "practice_easy_no_4k", 0};
  QFModuleProperty practice_hard_no_4k{this, "practice_hard_no_4k", 0};
  QFModuleProperty round_1_4k{this, "round_1_4k", 40};
  QFModuleProperty round_1_easy_no_4k{this, "round_1_easy_no_4k", 50};
  QFModuleProperty round_1_hard_no_4k{this, "round_1_hard_no_4k", 10};
  QFModuleProperty round_2_4k{this, "round_2_4k", 10};
  QFModuleProperty round_2_easy_no_4k{this, "round_2_easy_no_4k", 75};
  QFModuleProperty round_2_hard_no_4k{this, "round_2_hard_no_4k", 15};
  QFModuleProperty round_3_4k{this, "round_3_4k", 0};
  QFModuleProperty round_3_easy_no_4k{this, "round_3_easy_no_4k", 80};
  QFModuleProperty round_3_hard_no_4k{this, "round_3_hard_no_4k", 20};

  // Weight 100 unless the table has the type and round; a type beyond the three logs
  // "ShuffleType unknown: <type>" and weighs 100 as FourK.
  ShuffleWeight GetShuffleWeightForTypeAndRound(ShuffleModel::ShuffleType type, int round) const;
};

}  // namespace Quenfold
