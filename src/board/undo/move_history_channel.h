#pragma once

#include <string>

#include "core/bus/game_event.h"

namespace Quenfold {

// Reports of a saved round's replay, on the master bus.
struct MoveHistoryChannel : GameEvent {
  std::string channelName = "MoveHistoryChannel";
  struct MoveFromHistoryStarted;
  struct MoveFromHistoryFinished;
  struct MoveFromHistoryFailed;
};

struct MoveHistoryChannel::MoveFromHistoryStarted : MoveHistoryChannel {};
struct MoveHistoryChannel::MoveFromHistoryFinished : MoveHistoryChannel {};
struct MoveHistoryChannel::MoveFromHistoryFailed : MoveHistoryChannel {};

}  // namespace Quenfold
