#pragma once

#include <cstdint>

namespace Quenfold {

// Deal modifiers of a round, stored with the saved round.
enum class ShuffleModifiers : std::int32_t {
  AIHelper = 0,
  Puzzle_v1 = 1,
  Basement = 2,
  CantMoveCardsFromFoundation = 3,
  Magnet = 4,
  FoundationUndoEnabled = 5
};

}  // namespace Quenfold
