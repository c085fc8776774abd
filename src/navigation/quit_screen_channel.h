#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {

// The quit-app menu and the quit-round confirmation, and the switch of the back key.
struct QuitScreenChannel : GameEvent {
  struct QuitAppMenuOpened;
  struct QuitAppMenuClosed;
  struct EnableBackButton;
  struct DisableBackButton;
};
struct QuitScreenChannel::QuitAppMenuOpened : QuitScreenChannel {};
// exitingApp: the application is about to quit (the round in progress is saved on it).
struct QuitScreenChannel::QuitAppMenuClosed : QuitScreenChannel {
  explicit QuitAppMenuClosed(bool exiting = false) : exitingApp(exiting) {}
  bool exitingApp;
};
struct QuitScreenChannel::EnableBackButton : QuitScreenChannel {};
struct QuitScreenChannel::DisableBackButton : QuitScreenChannel {};

}  // namespace Quenfold
