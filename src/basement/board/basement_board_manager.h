#pragma once

#include "board/base/solitaire_board_component.h"

namespace Quenfold {

// Stand-in: the board component of a basement round; the basement mode grows it.
class BasementBoardManager : public BoardV2::SolitaireBoardComponent {
 public:
  using SolitaireBoardComponent::SolitaireBoardComponent;
  void CustomRelease() override {}
};

}  // namespace Quenfold
