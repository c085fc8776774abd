#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {

// Messages of one floor on screen.
struct OrlunFloorChannel : GameEvent {
  struct LockedItemsShown;
};

// A floor just built as the current or next floor shows closed boxes.
struct OrlunFloorChannel::LockedItemsShown : OrlunFloorChannel {};

}  // namespace Quenfold
