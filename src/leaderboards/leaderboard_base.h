#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "leaderboards/leaderboard_ranks_server_data.h"
#include "leaderboards/leaderboard_types.h"

namespace Quenfold {

// Stand-in: the leaderboard manager as the Orlun toasts and the leaderboard nodes reach it; the
// leaderboards grow it.
// Announced with StickyChannel::ProviderRequestAsync<LeaderboardBase>.
class LeaderboardBase {
 public:
  virtual ~LeaderboardBase() = default;
  // Deletes the stored reward of the last version of that leaderboard type.
  virtual void ClearLastVersionReward(LeaderboardType type) = 0;
  // The stored reward of the type's last finished version; 0 when none is kept.
  virtual int GetLastVersionRewardQuantity(LeaderboardType /*type*/) { return 0; }
  // The latest ranks received for the type, none before the first.
  virtual std::shared_ptr<LeaderboardRanksServerData> GetLatestRank(LeaderboardType /*type*/) { return nullptr; }
  virtual bool HasRanksFor(LeaderboardType /*type*/) { return false; }
};

// Stand-in: the Orlun game's leaderboard manager; the leaderboards grow it.
class OrlunLeaderboardManager : public LeaderboardBase {
 public:
  // Set while the player moves to the hall-of-fame leaderboard, cleared when the manager forgets
  // the last leaderboard's data.
  static constexpr const char* kMoveToNewLeaderboardPPKey = "moveToNewLeaderboardPPKey";

  // The localized text of the last leaderboard result.
  virtual std::string GetLastResultText(std::int64_t score, int rank, int reward, int secondaryReward,
                                        const std::string& secondaryRewardType) = 0;

  // A move of the player to the hall-of-fame leaderboard is under way.
  bool alreadyMovingUserToNewLdb = false;
};

}  // namespace Quenfold
