#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {

// Stand-in: the first-time tutorial's page notices on the master bus; the tutorial grows the channel.
struct FTUENavigationChannel : GameEvent {
  struct FTUEPageChangeStarted;
};

struct FTUENavigationChannel::FTUEPageChangeStarted : FTUENavigationChannel {
  FTUEPageChangeStarted(int fromPageId, int toPageId) : fromPageId(fromPageId), toPageId(toPageId) {}
  int fromPageId;
  int toPageId;
};

}  // namespace Quenfold
