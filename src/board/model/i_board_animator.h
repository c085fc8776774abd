#pragma once

#include "board/model/board_component_interfaces.h"
#include "platform/maths/vector.h"

namespace platform {
class Component;
}

namespace Quenfold::BoardV2 {

class Card;
class MovePayload;

// What shows a board, as the board sees it. The board view installs one per board (through
// SolitaireBoardModel::SetAnimatorFactory); a board without one finishes each payload at once.
// It shows every processed payload and finishes it, is the board's last move validator (it may
// refuse moves on piles it is still showing), and answers the few questions the board's
// components have about what is on screen.
class IBoardAnimator : public IMoveValidator, public IMoveAnimator {
 public:
  // The player holds cards of this board in a drag.
  virtual bool IsDragging() const = 0;
  // Stops the hint being shown, if any.
  virtual void CancelHintAnimation() = 0;
  // Seconds of a payload's card animation.
  virtual float GetCardAnimationDuration(const MovePayload& payload) const = 0;
  // Magic moves lift the card to show it first, for this long.
  virtual bool RevealsMagicCard() const = 0;
  virtual float MagicCardRevealDuration() const = 0;

  // The scene part that hosts the board's routines while the board is shown; none while nothing
  // shows the board.
  virtual platform::Component* ViewHost() = 0;
  // Where the card is shown, in world space; false when it is not shown.
  virtual bool CardPosition(const Card& card, platform::Vector3& position) = 0;
  // Taps the card through its own input, exactly as the player would; false when the card has no
  // input to tap.
  virtual bool TapAsPlayer(const Card& card) = 0;
  // Clicks the empty draw pile, as the player would; false when it has no input to click.
  virtual bool ClickDrawPile() = 0;

  // The board ends: the animator lets go of it.
  virtual void Release() = 0;
};

}  // namespace Quenfold::BoardV2
