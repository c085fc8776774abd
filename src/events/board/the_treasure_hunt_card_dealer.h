#pragma once

#include "board/base/solitaire_board_component.h"
#include "board/cards/card.h"

namespace Quenfold {

// Stand-in: deals the treasure-hunt cards the event asks for; the dashboard events grow it. While
// the treasure hunt is not the running event it has none, which is all this stand-in knows.
class TheTreasureHuntCardDealer : public BoardV2::SolitaireBoardComponent {
 public:
  using SolitaireBoardComponent::SolitaireBoardComponent;
  BoardV2::CardList CreateCards() { return {}; }
  void DealCards() {}
  void CustomRelease() override {}
};

}  // namespace Quenfold
