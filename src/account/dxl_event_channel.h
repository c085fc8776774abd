#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {

// Stand-in: the cloud document's identity notices after which the saved round is reread; the player
// account grows the channel.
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
