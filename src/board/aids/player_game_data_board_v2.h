#pragma once

#include <cstdint>

#include "board/model/solitaire_board_component.h"

namespace Quenfold {

// The player's round data on one board, as far as the aids read it; the round flow keeps it.
class PlayerGameDataBoardV2 : public BoardV2::SolitaireBoardComponent {
 public:
  using SolitaireBoardComponent::SolitaireBoardComponent;

  // Valid deck resets since a card last reached a foundation.
  std::int32_t deckResetCountSinceLastFoundationMove = 0;

  void CustomRelease() override {}
};

}  // namespace Quenfold
