#pragma once

#include <cstdint>
#include <functional>

#include "economy/currency.h"

namespace Quenfold {

// What a leaderboard node sets on its modal's content before the modal is shown.
class ILeaderboardModalSetup {
 public:
  virtual ~ILeaderboardModalSetup() = default;
  // The modal closes by itself after its time on screen.
  virtual void EnableAutoHide() = 0;
  // This opening shows the ranks in their final places, without the rank-up animation.
  virtual void ForceDisableRankUpAnimation() = 0;
};

// What the tournament reward's node hands its modal: the ended version's result and what to do
// once the reward is claimed.
class ILeaderboardRewardModalSetup {
 public:
  virtual ~ILeaderboardRewardModalSetup() = default;
  virtual void SetReward(int rank, std::int64_t points, int reward, CurrencyName currency,
                         std::function<void()> claimCallback) = 0;
};

}  // namespace Quenfold
