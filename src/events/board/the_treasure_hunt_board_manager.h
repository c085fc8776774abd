#pragma once

#include "board/base/solitaire_board_component.h"

namespace Quenfold {

// Stand-in: the board component of the treasure-hunt event; the dashboard events grow it.
class TheTreasureHuntBoardManager : public BoardV2::SolitaireBoardComponent {
 public:
  using SolitaireBoardComponent::SolitaireBoardComponent;
  void CustomRelease() override {}
};

}  // namespace Quenfold
