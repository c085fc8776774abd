#pragma once

#include <array>
#include <cstddef>

#include "board/cards/pile.h"

namespace Quenfold::BoardV2 {

class BoardState;

// A move's own piles (its source and destination) as they stood right after it. Its animation
// lays them out later, when nested card turns or the next moves may have changed the board; the
// rest of the board is never read, so it is not copied. Pile and card copies come from a stock
// every payload shares and go back to it when the payload lets them go, so once the stock holds
// what the moves in flight need, a move makes none.
class PilesAfterMove {
 public:
  PilesAfterMove() = default;
  PilesAfterMove(const PilesAfterMove&) = delete;
  PilesAfterMove& operator=(const PilesAfterMove&) = delete;
  ~PilesAfterMove() { Clear(); }

  // Copies the board's piles that `source` and `destination` name (either may be null).
  void Capture(const BoardState& state, const Pile* source, const Pile* destination);
  // Gives the copies back to the stock.
  void Clear();
  bool Empty() const { return count_ == 0; }
  // The copy of the pile `description` names, as the board state would find it; null when the
  // move kept none of that pile. A pile the board cannot name at all raises, as the board does.
  PilePtr Get(const Pile* description) const;

 private:
  void Keep(const Pile& live);

  std::array<PilePtr, 2> copies_{};
  std::size_t count_ = 0;
};

}  // namespace Quenfold::BoardV2
