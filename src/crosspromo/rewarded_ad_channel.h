#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {

// Stand-in: the rewarded-ad messages of the master bus, as the shop cells hear them; the ads grow
// it.
struct RewardedAdChannel : GameEvent {
  struct WatchStart;
};

// A rewarded ad started playing.
struct RewardedAdChannel::WatchStart : RewardedAdChannel {};

}  // namespace Quenfold
