#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {

// The one-active-session popup opened or closed.
struct UniqueActiveSessionChannel : GameEvent {
  struct UniqueActiveSessionModalAction;
};

struct UniqueActiveSessionChannel::UniqueActiveSessionModalAction : UniqueActiveSessionChannel {
  explicit UniqueActiveSessionModalAction(bool opened) : popupOpened(opened) {}
  bool popupOpened;
};

}  // namespace Quenfold
