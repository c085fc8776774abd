/*
 * Looks up what a rank pays in a fixed table of rank bands. Both getters share one search, and
 * each logs an error and returns its own "nothing" value when the rank has no usable row.
 */
#include "leaderboards/manager/leaderboard_tournament_rewards_qf_module.h"

#include <string>

#include "core/modules/module_registry.h"
#include "core/util/logger.h"

namespace Quenfold {

namespace {
const ModuleRegistration<LeaderboardTournamentRewardsQFModule> leaderboardTournamentRewardsQfModuleRegistration;
}

const LdbRewardMapping* LeaderboardTournamentRewardsQFModule::Find(int rank) const {
  for (const LdbRewardMapping& row : leaderboardTournamentRewards) {
    // Both ends are inclusive: rank 20 falls in the band 2 to 20 and pays 100, rank 21 pays 80,
    // and rank 0 matches no row.
    if (row.minRank <= rank && rank <= row.maxRank) return &row;
  }
  return nullptr;
}

int LeaderboardTournamentRewardsQFModule::GetRewardAmountForRank(int rank) const {
  const LdbRewardMapping* row = Find(rank);
  if (row == nullptr || row->rewardAmount == -1) {
    Logger::Error(kNoAmount + std::to_string(rank));
    return -1;
  }
  return row->rewardAmount;
}

CurrencyName LeaderboardTournamentRewardsQFModule::GetRewardCurrencyNameForRank(int rank) const {
  const LdbRewardMapping* row = Find(rank);
  if (row == nullptr || row->currency == CurrencyName::None) {
    Logger::Error(kNoCurrency + std::to_string(rank));
    return CurrencyName::None;
  }
  return row->currency;
}

}  // namespace Quenfold
