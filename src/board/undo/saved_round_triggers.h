#pragma once

#include "account/dxl_event_channel.h"
#include "core/bus/game_event.h"

namespace Quenfold {

// Messages of the quit menu and the basement mode after which the saved round is written or
// thrown away (the account's DxlEventChannel has two more). Their subsystems publish them on the
// master bus.
struct QuitScreenChannel : GameEvent {
  struct QuitAppMenuClosed;
};
struct QuitScreenChannel::QuitAppMenuClosed : QuitScreenChannel {
  explicit QuitAppMenuClosed(bool exiting = false) : exitingApp(exiting) {}
  bool exitingApp;
};

struct BasementChannel : GameEvent {
  struct StartBasementTransition;
};
struct BasementChannel::StartBasementTransition : BasementChannel {};

}  // namespace Quenfold
