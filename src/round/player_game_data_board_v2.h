#pragma once

#include <cstdint>

#include "board/base/solitaire_board_component.h"

namespace Quenfold {

// Stand-in: the round data counter the hints read; the round flow grows it into the per-board round data.
class PlayerGameDataBoardV2 : public BoardV2::SolitaireBoardComponent {
 public:
  using SolitaireBoardComponent::SolitaireBoardComponent;

  // Valid deck resets since a card last reached a foundation.
  std::int32_t deckResetCountSinceLastFoundationMove = 0;

  void CustomRelease() override {}
};

}  // namespace Quenfold
