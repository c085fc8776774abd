#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {

// Stand-in: the quit menu's closing notice, after which the saved round is written; the quit screens grow
// the channel.
struct QuitScreenChannel : GameEvent {
  struct QuitAppMenuClosed;
};
struct QuitScreenChannel::QuitAppMenuClosed : QuitScreenChannel {
  explicit QuitAppMenuClosed(bool exiting = false) : exitingApp(exiting) {}
  bool exitingApp;
};

}  // namespace Quenfold
