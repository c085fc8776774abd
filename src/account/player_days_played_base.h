#pragma once

namespace Quenfold {

// The number of calendar days the player opened the game on. Announced with
// StickyChannel::ProviderRequestAsync<PlayerDaysPlayedBase>.
class PlayerDaysPlayedBase {
 public:
  virtual ~PlayerDaysPlayedBase() = default;
  virtual int GetDaysPlayed() = 0;
  // Debug builds only; elsewhere nothing changes.
  virtual void SetDaysPlayed(int newDaysPlayed) = 0;
};

}  // namespace Quenfold
