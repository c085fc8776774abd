#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {

// Stand-in: published on the master bus when the player switches the idle hints; the settings toggles grow
// the channel.
struct UserProfileSettingsChannel : GameEvent {
  struct AutoHint;
};

struct UserProfileSettingsChannel::AutoHint : UserProfileSettingsChannel {
  explicit AutoHint(bool newValue) : value(newValue) {}
  bool value;
};

}  // namespace Quenfold
