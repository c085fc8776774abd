#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "board/cards/pile.h"

namespace Quenfold::BoardV2 {

class BoardState;

// A move's own piles (its source and destination) as they stood right after it. Its animation
// lays them out later, when nested card turns or the next moves may have changed the board; the
// rest of the board is never read, so it is not copied. The copies and their cards are kept for
// the next move that fills them again.
class PilesAfterMove {
 public:
  // Copies the board's piles that `source` and `destination` name (either may be null).
  void Capture(const BoardState& state, const Pile* source, const Pile* destination);
  // Forgets the copies; their room stays for the next capture.
  void Clear() { count_ = 0; }
  bool Empty() const { return count_ == 0; }
  // The copy of the pile `description` names, as the board state would find it; null when the
  // move kept none of that pile. A pile the board cannot name at all raises, as the board does.
  PilePtr Get(const Pile* description) const;

 private:
  struct Kept {
    PilePtr copy;
    CardList spareCards;  // card copies, reused from move to move
  };
  void Keep(const PilePtr& live);

  // One copy per pile this payload has kept so far, so a pile's copy is made once.
  std::vector<Kept> copies_;
  // The copies of this move: indices into copies_.
  std::array<std::size_t, 2> kept_{};
  std::size_t count_ = 0;
};

}  // namespace Quenfold::BoardV2
