/*
 * Looks up what a rank earns: a configurable amount for places one to three and for the rest, with
 * separate amounts on hall of fame boards, plus an extra multiplier from a band table during one
 * event bundle. Neither lookup changes any state.
 */
#include "leaderboards/manager/orlun_leaderboard_rewards_qf_module.h"

#include "core/modules/module_registry.h"

namespace Quenfold {

namespace {
const ModuleRegistration<OrlunLeaderboardRewardsQFModule> orlunLeaderboardRewardsQfModuleRegistration;
}

int OrlunLeaderboardRewardsQFModule::GetRewardAmountForRank(int rank, LeaderboardTypes::Types type) const {
  const bool hof = LeaderboardTypes::IsHOFType(type);
  switch (rank) {
    case 1: return (hof ? reward_place_1_hof : reward_place_1_regular).AsInt();
    case 2: return (hof ? reward_place_2_hof : reward_place_2_regular).AsInt();
    case 3: return (hof ? reward_place_3_hof : reward_place_3_regular).AsInt();
    default: return (hof ? reward_place_other_hof : reward_place_other_regular).AsInt();
  }
}

int OrlunLeaderboardRewardsQFModule::GetSecondaryRewardAmountForRank(int rank,
                                                                    const std::string& dashboardEventBundle) const {
  if (dashboardEventBundle != kMultiboostBundle) return 0;
  // The last band ends the paid ranks, so with the default table rank 10001 gets 0 here.
  if (secondaryRewardForRanksMultiboost.empty() || secondaryRewardForRanksMultiboost.back().first < rank) return 0;
  // The first band reaching the rank wins, so bands must stay ascending: rank 21 passes {20, 10}
  // and takes 8 from {50, 8}.
  for (const auto& [upTo, multiplier] : secondaryRewardForRanksMultiboost) {
    if (upTo >= rank) return multiplier;
  }
  return 0;
}

}  // namespace Quenfold
