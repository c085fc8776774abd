#pragma once

#include <cstdint>
#include <vector>

#include "core/modules/qf_module.h"
#include "economy/currency.h"

namespace Quenfold {

// One band of ranks and what it pays.
struct LdbRewardMapping {
  std::int32_t minRank = 0;
  std::int32_t maxRank = 0;
  std::int32_t rewardAmount = 0;
  CurrencyName currency = CurrencyName::None;
};

// What each rank of the weekly tournament board pays at a version's end: the first place in
// magic, every other rank into the piggy bank. The table is part of the asset, not tunable.
class LeaderboardTournamentRewardsQFModule : public QFModule {
 public:
  static constexpr const char* kNoAmount = "Could not find reward amount for rank: ";
  static constexpr const char* kNoCurrency = "Could not find reward currency name for rank: ";

  // -1 when no row covers the rank or the row pays -1.
  int GetRewardAmountForRank(int rank) const;
  // None when no row covers the rank or the row names none.
  CurrencyName GetRewardCurrencyNameForRank(int rank) const;

  std::vector<LdbRewardMapping> leaderboardTournamentRewards{
      {1, 1, 10, CurrencyName::Magic},          {2, 20, 100, CurrencyName::PiggyBank},
      {21, 50, 80, CurrencyName::PiggyBank},     {51, 100, 60, CurrencyName::PiggyBank},
      {101, 200, 40, CurrencyName::PiggyBank},   {201, 500, 30, CurrencyName::PiggyBank},
      {501, 1000, 25, CurrencyName::PiggyBank},  {1001, 2000, 20, CurrencyName::PiggyBank},
      {2001, 5000, 15, CurrencyName::PiggyBank}, {5001, 2147483647, 10, CurrencyName::PiggyBank},
  };

 private:
  const LdbRewardMapping* Find(int rank) const;
};

}  // namespace Quenfold
