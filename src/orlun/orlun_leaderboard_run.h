#pragma once

#include <cstdint>

namespace Quenfold {

// What the leaderboards read and change of the Orlun run: the score sent to the boards, the
// hall-of-fame flag and the score cut of a hall-of-fame podium. Announced with
// StickyChannel::ProviderRequestAsync<IOrlunLeaderboardRun>.
class IOrlunLeaderboardRun {
 public:
  virtual ~IOrlunLeaderboardRun() = default;
  virtual std::int64_t LeaderboardScore() = 0;
  virtual bool InHallOfFame() = 0;
  virtual void SetInHallOfFame(bool value) = 0;
  // The run's hall-of-fame reset: the score cut, then the current round restarted.
  virtual void ResetForHallOfFame() = 0;
};

}  // namespace Quenfold
