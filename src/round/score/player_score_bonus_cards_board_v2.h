#pragma once

#include <optional>

#include "board/base/solitaire_board_component.h"
#include "board/cards/card.h"

namespace Quenfold {

namespace BoardV2 {

// Remembers which cards of the board have not reached a foundation yet in this round, so that each
// card scores once: a card sent, taken back by undo and sent again earns nothing the second time.
class PlayerScoreBonusCardsBoardV2 : public BoardV2::SolitaireBoardComponent {
 public:
  using SolitaireBoardComponent::SolitaireBoardComponent;

  // Every card of the board that does not lie on a foundation now.
  void CalculateMissingCards();
  // True once for each card object still waiting; the card is then struck off.
  bool GetOneTimeBonusFor(const BoardV2::Card* card);
  // By suit and value, so a card of another board can be asked about: false while a like card
  // still waits here.
  bool WasCardSendToFoundation(const BoardV2::Card* card) const;
  int GetRemainingCardsCount() const;

  void CustomRelease() override;

  // Not built until CalculateMissingCards runs.
  std::optional<BoardV2::CardList> cardsLeft;
};

}  // namespace BoardV2

}  // namespace Quenfold
