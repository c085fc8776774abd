#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {

// Messages of the cloud document client, on the master bus.
struct DxlEventChannel : GameEvent {
  struct SyncStarted;
  struct IdentitySwitchFinished;
  struct FinishedResettingDeviceFlags;
};

// A document request is going out; expectNewIdentity when it carries a login or logout.
struct DxlEventChannel::SyncStarted : DxlEventChannel {
  explicit SyncStarted(bool expectNewIdentity = false) : expectNewIdentity(expectNewIdentity) {}
  bool expectNewIdentity;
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
