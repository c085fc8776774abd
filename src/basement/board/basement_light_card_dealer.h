#pragma once

#include "board/base/solitaire_board_component.h"
#include "board/cards/card.h"

namespace Quenfold {

// Stand-in: deals the light cards of a basement floor; the basement mode grows it. Outside an active
// basement it has none, which is all this stand-in knows.
class BasementLightCardDealer : public BoardV2::SolitaireBoardComponent {
 public:
  using SolitaireBoardComponent::SolitaireBoardComponent;
  BoardV2::CardList CreateCards() { return {}; }
  void DealCards() {}
  void CustomRelease() override {}
};

}  // namespace Quenfold
