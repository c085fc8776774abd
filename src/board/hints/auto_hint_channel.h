#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {

// Pause and resume the idle hint; published on the user board's bus.
struct AutoHintChannel : GameEvent {
  struct PauseAutoHint;
  struct ResumeAutoHint;
};

struct AutoHintChannel::PauseAutoHint : AutoHintChannel {};
struct AutoHintChannel::ResumeAutoHint : AutoHintChannel {};

}  // namespace Quenfold
