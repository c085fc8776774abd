#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {

// A snapping page view starts to move to another page (one-based), on the master bus.
struct HorizontalScrollSnapChannel : GameEvent {
  struct PageChangeStarted;
};

struct HorizontalScrollSnapChannel::PageChangeStarted : HorizontalScrollSnapChannel {
  explicit PageChangeStarted(int pageNumber) : pageNumber(pageNumber) {}
  int pageNumber;
};

}  // namespace Quenfold
