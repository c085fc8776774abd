#pragma once

#include <cstdint>
#include <optional>

namespace Quenfold {

// Stand-in: the latest ranks of a leaderboard as its nodes read them; the leaderboards grow it
// with the rows the server sends.
struct LeaderboardRanksServerData {
  // The points of the player's row, none when the player has no row among the rows around it.
  std::optional<std::int64_t> currentVersionPoints;
  // The player's row moves in the rank-up animation.
  bool userRowMoves = false;

  std::optional<std::int64_t> GetCurrentVersionPoints() const { return currentVersionPoints; }
  bool UserIsInLeaderboardAndHasRankUpAnimation() const { return currentVersionPoints.has_value() && userRowMoves; }
};

}  // namespace Quenfold
