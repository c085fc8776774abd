#pragma once

namespace Quenfold {

// Stand-in: the kinds of leaderboard, as the Orlun reads them; the leaderboards grow it.
enum class LeaderboardType { GlobalWeekly = 0, Orlun = 1, OrlunHOF = 2 };

struct LeaderboardTypes {
  static bool IsORLType(LeaderboardType type) { return type == LeaderboardType::Orlun || type == LeaderboardType::OrlunHOF; }
  static bool IsHOFType(LeaderboardType type) { return type == LeaderboardType::OrlunHOF; }
};

// Stand-in: the current leaderboard kind. Announced with StickyChannel::ProviderRequestAsync<ILeaderboardTypes>.
class ILeaderboardTypes {
 public:
  virtual ~ILeaderboardTypes() = default;
  virtual LeaderboardType GetCurrentLeaderboardType() const = 0;
};

}  // namespace Quenfold
