#pragma once

#include "board/base/solitaire_board_component.h"

namespace Quenfold::BoardV2 {

// Lays the shuffled Initial pile out as a Klondike opening: tableau pile i takes the next i + 1
// cards, the draw pile the rest. Each step is one deal payload through the board's pipeline,
// which turns the tableau tops face up.
class DeckDealer : public SolitaireBoardComponent {
 public:
  using SolitaireBoardComponent::SolitaireBoardComponent;

  void DealCards();
  void DealCardsToPiles();
  void DealCardsToDeck();
  // Debug: moves the Ten of Clubs from the Initial pile to the draw pile as one deal move.
  void TestDeal();

  void CustomRelease() override {}
};

}  // namespace Quenfold::BoardV2
