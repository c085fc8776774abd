#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace Quenfold {

namespace BoardV2 {
class Card;
class SolitaireBoardModel;
}  // namespace BoardV2
class CardView;
class DrawDeckInput;
class PileView;

// Stand-in: the board view as far as the board model and its controller need it; the board view subsystem
// grows it.
class SolitaireBoardView : public platform::Component {
 public:
  // The board model the view shows.
  BoardV2::SolitaireBoardModel* board = nullptr;

  // The view that shows the card, or none.
  virtual CardView* GetCardView(const BoardV2::Card* card) = 0;
  // The foundation, tableau and discard pile views whose rectangles overlap the dragged card's
  // (one overlapped foundation adds every foundation); false when none.
  virtual bool ValidateDragAndDrop(const CardView& draggedCard, std::vector<PileView*>& pileViews) = 0;
  // The input of the empty draw-pile slot, or none.
  virtual DrawDeckInput* GetDrawDeckInput() { return nullptr; }
};

}  // namespace Quenfold
