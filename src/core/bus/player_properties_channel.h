#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {

// Properties of the player that several features keep in step.
struct PlayerPropertiesChannel : GameEvent {
  struct UserLifetimePropertyUpdate;
};

// The player's lifetime in whole days changed (0 when the installation was first registered).
struct PlayerPropertiesChannel::UserLifetimePropertyUpdate : PlayerPropertiesChannel {
  explicit UserLifetimePropertyUpdate(int lifetimeDays) : lifetimeDays(lifetimeDays) {}
  int lifetimeDays;
};

}  // namespace Quenfold
