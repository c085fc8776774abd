#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"
#include "leaderboards/leaderboard_types.h"

namespace Quenfold {

// The rewards shown next to Orlun ranks and the extra multiplier of the "multiboost" event.
class OrlunLeaderboardRewardsQFModule : public QFModule {
 public:
  static constexpr const char* kMultiboostBundle = "multiboost";

  int GetRewardAmountForRank(int rank, LeaderboardTypes::Types type) const;
  int GetSecondaryRewardAmountForRank(int rank, const std::string& dashboardEventBundle) const;

  // The property names are spelled so on the remote settings.
  QFModuleProperty reward_place_1_regular{this, "reaward_place_1", "5"};
  QFModuleProperty reward_place_2_regular{this, "reaward_place_2", "2"};
  QFModuleProperty reward_place_3_regular{this, "reaward_place_3", "2"};
  QFModuleProperty reward_place_other_regular{this, "reaward_place_other", "1"};
  QFModuleProperty reward_place_1_hof{this, "reaward_place_1_hof", "10"};
  QFModuleProperty reward_place_2_hof{this, "reaward_place_2_hof", "4"};
  QFModuleProperty reward_place_3_hof{this, "reaward_place_3_hof", "4"};
  QFModuleProperty reward_place_other_hof{this, "reaward_place_other_hof", "2"};

  // The highest rank of each band and its extra multiplier, in rank order.
  std::vector<std::pair<int, int>> secondaryRewardForRanksMultiboost{
      {20, 10}, {50, 8}, {100, 7}, {200, 6}, {500, 5}, {1000, 4}, {2000, 3}, {5000, 2}, {10000, 1}};
};

}  // namespace Quenfold
