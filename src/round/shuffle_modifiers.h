#pragma once

#include <cstdint>

namespace Quenfold::RAVazuruzud {

// The rule modifiers of a round's deal; the saved round stores them and the deal usage report sends them.
enum class ShuffleModifiers : std::int32_t {
  AIHelper = 0,
  Puzzle_v1 = 1,
  Basement = 2,
  CantMoveCardsFromFoundation = 3,
  Magnet = 4,
  FoundationUndoEnabled = 5
};

}  // namespace Quenfold::RAVazuruzud

namespace Quenfold {
using RAVazuruzud::ShuffleModifiers;
}  // namespace Quenfold
