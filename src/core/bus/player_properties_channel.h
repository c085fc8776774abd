#pragma once

#include <string>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

// Properties of the player that several features keep in step.
struct PlayerPropertiesChannel : GameEvent {
  struct UserLifetimePropertyUpdate;
  struct AiLevelPropertyUpdate;
  struct FacebookIdPropertyUpdate;
};

// The player's lifetime in whole days changed (0 when the installation was first registered).
struct PlayerPropertiesChannel::UserLifetimePropertyUpdate : PlayerPropertiesChannel {
  explicit UserLifetimePropertyUpdate(int lifetimeDays) : lifetimeDays(lifetimeDays) {}
  int lifetimeDays;
};

// The user's AI level changed (the cloud document keeps it).
struct PlayerPropertiesChannel::AiLevelPropertyUpdate : PlayerPropertiesChannel {
  explicit AiLevelPropertyUpdate(int newLevel) : level(newLevel) {}
  int level;
};

// The local player's social id was set.
struct PlayerPropertiesChannel::FacebookIdPropertyUpdate : PlayerPropertiesChannel {
  explicit FacebookIdPropertyUpdate(std::string id) : facebookId(std::move(id)) {}
  std::string facebookId;
};

}  // namespace Quenfold
