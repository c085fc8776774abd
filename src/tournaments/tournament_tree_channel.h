#pragma once

#include "core/bus/game_event.h"
#include "platform/maths/vector.h"

namespace Quenfold {

// The bracket screen's avatar notices, on the master bus.
struct TournamentTreeChannel : GameEvent {
  struct LocalPlayerAvatarAnimationFinished;
};

// The user's avatar reached its slot of the next round.
struct TournamentTreeChannel::LocalPlayerAvatarAnimationFinished : TournamentTreeChannel {
  LocalPlayerAvatarAnimationFinished(platform::Vector3 position, int round)
      : positionWhereFinished(position), roundNumber(round) {}
  platform::Vector3 positionWhereFinished;
  int roundNumber;
};

}  // namespace Quenfold
