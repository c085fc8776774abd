#pragma once

#include <cstdint>
#include <string>

#include "leaderboards/leaderboard_types.h"

namespace Quenfold {

// Stand-in: the leaderboard manager as the Orlun toasts reach it; the leaderboards grow it.
// Announced with StickyChannel::ProviderRequestAsync<LeaderboardBase>.
class LeaderboardBase {
 public:
  virtual ~LeaderboardBase() = default;
  // Deletes the stored reward of the last version of that leaderboard type.
  virtual void ClearLastVersionReward(LeaderboardType type) = 0;
};

// Stand-in: the Orlun game's leaderboard manager; the leaderboards grow it.
class OrlunLeaderboardManager : public LeaderboardBase {
 public:
  // The localized text of the last leaderboard result.
  virtual std::string GetLastResultText(std::int64_t score, int rank, int reward, int secondaryReward,
                                        const std::string& secondaryRewardType) = 0;
};

}  // namespace Quenfold
