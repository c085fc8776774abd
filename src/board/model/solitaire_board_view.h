#pragma once

#include <vector>

#include "board/cards/pile.h"
#include "platform/scene/component.h"

namespace Quenfold {

namespace BoardV2 {
class Card;
class SolitaireBoardModel;
}  // namespace BoardV2

// A rectangle of the board view in world units.
struct BoardViewRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

// The touch input of a card view; a click delivered to it acts as the player's tap on the card.
class SmarterDragAndTouch : public platform::Component {
 public:
  bool touchTriggered = false;
  virtual void OnPointerClick() = 0;
};

// The input of the empty draw-pile slot: a click turns the discard pile back and draws.
class DrawDeckInput : public platform::Component {
 public:
  virtual void OnPointerClick() = 0;
};

// The scene component that shows one card.
class CardView : public platform::Component {
 public:
  // The card's rectangle on the board, for drag-and-drop tests.
  virtual BoardViewRect GetRect() const = 0;

  SmarterDragAndTouch* cardViewInput = nullptr;
};

// The scene component that shows one pile.
class PileView : public platform::Component {
 public:
  BoardV2::PilePtr myPile;
};

// The board view, as far as the board model and its controller need it; the board view
// subsystem implements it.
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
