#pragma once

#include <cstdint>

#include "board/base/solitaire_board_component.h"

namespace Quenfold {

// The player's round data on one board. It is a board component that the hints read, so the
// board declares it; the round flow keeps its counts.
class PlayerGameDataBoardV2 : public BoardV2::SolitaireBoardComponent {
 public:
  using SolitaireBoardComponent::SolitaireBoardComponent;

  // Valid deck resets since a card last reached a foundation.
  std::int32_t deckResetCountSinceLastFoundationMove = 0;

  void CustomRelease() override {}
};

}  // namespace Quenfold
