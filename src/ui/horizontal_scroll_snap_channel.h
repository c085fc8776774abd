#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {

// Stand-in: a snapping page view starts to move, on the master bus; the UI kit grows the channel.
struct HorizontalScrollSnapChannel : GameEvent {
  struct PageChangeStarted;
};

struct HorizontalScrollSnapChannel::PageChangeStarted : HorizontalScrollSnapChannel {
  explicit PageChangeStarted(int pageNumber) : pageNumber(pageNumber) {}
  int pageNumber;
};

}  // namespace Quenfold
