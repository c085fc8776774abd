#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {

// Stand-in: the move into the basement, which throws the saved round away; the basement mode grows the
// channel.
struct BasementChannel : GameEvent {
  struct StartBasementTransition;
};
struct BasementChannel::StartBasementTransition : BasementChannel {};

}  // namespace Quenfold
