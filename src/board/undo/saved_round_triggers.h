#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {

// Messages of the quit menu, the basement mode and the player account after which the saved
// round is written or thrown away. Their subsystems publish them on the master bus.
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

struct DxlEventChannel : GameEvent {
  struct IdentitySwitchFinished;
  struct FinishedResettingDeviceFlags;
};
struct DxlEventChannel::IdentitySwitchFinished : DxlEventChannel {
  explicit IdentitySwitchFinished(bool local = true) : localIdentitySelected(local) {}
  bool localIdentitySelected;
};
struct DxlEventChannel::FinishedResettingDeviceFlags : DxlEventChannel {
  explicit FinishedResettingDeviceFlags(bool changed = false) : dataChanged(changed) {}
  bool dataChanged;
};

}  // namespace Quenfold
