#pragma once

#include "board_view/views/solitaire_board_view.h"

namespace Quenfold {

// A computer opponent's board: only its four foundations, with one card view per suit that shows
// the top card of that suit's foundation.
class SolitaireOpponentBoardView : public SolitaireBoardView {
 public:
  void InitAtStart() override;
  // One placeholder ace per suit: Spade, Diamond, Heart, Club.
  void CreateCardViews() override;
  // Foundations only; every other pile maps to no view.
  void CachePileViews() override;
  // The view of the card's suit.
  CardView* GetCardView(const BoardV2::Card* card) override;
  // Raises "Opponent board does not have DrawDeckInput!".
  DrawDeckInput* GetDrawDeckInput() override;
  // Shows a card that reached its foundation on the view of its suit.
  void UpdateCardView(const std::shared_ptr<BoardV2::Card>& newCard);
};

}  // namespace Quenfold
