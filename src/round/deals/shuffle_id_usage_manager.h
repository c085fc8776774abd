#pragma once

#include "board/base/solitaire_board_component.h"

namespace Quenfold {

// Stand-in: the report of which deals were played with which modifiers and aids; the round flow grows it.
class ShuffleIDUsageManager {
 public:
  // The board component that notes the magic a round used.
  class MagicUsedBoardListener : public BoardV2::SolitaireBoardComponent {
   public:
    using SolitaireBoardComponent::SolitaireBoardComponent;
    void CustomRelease() override {}
  };
};

}  // namespace Quenfold
