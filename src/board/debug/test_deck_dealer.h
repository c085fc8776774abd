#pragma once

#include "board/base/solitaire_board_component.h"
#include "board/cards/card.h"
#include "board/cards/playing_card.h"

namespace Quenfold::BoardV2 {

// A fixed deal for trying taps on cards with others on them: runs on the first, third and fifth
// tableau piles, the rest in the draw pile.
class TestDeckDealer : public SolitaireBoardComponent {
 public:
  using SolitaireBoardComponent::SolitaireBoardComponent;
  ~TestDeckDealer() override;

  void DealCards();
  void DealCardsToPiles();
  void DealCardsToDeck();
  // Taps the Six of Diamonds, then 0.1 s later the Nine of Clubs.
  void RunTest();
  // The first card of that suit and value in the Initial pile, or none.
  CardPtr GetCardFromInitialPile(PlayingCard::Suit suit, PlayingCard::Value value) const;

  void CustomRelease() override;
};

}  // namespace Quenfold::BoardV2
