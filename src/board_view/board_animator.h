#pragma once

#include "board/model/board_animator_without_animations.h"

namespace Quenfold {
class SolitaireBoardView;
}

namespace Quenfold::BoardV2::Animations {

// The animator of a board shown on screen. It places every card of a move in its pile at once:
// the card views follow the model after each move, a dragged run rides on the animation layer
// until it is dropped, and a refused drop puts it back.
class BoardAnimator : public BoardAnimatorWithoutAnimations {
 public:
  explicit BoardAnimator(SolitaireBoardModel* board);

  // Makes the boards of the animated kind use this animator.
  static void Register();

  virtual void ArrangeAllPiles();
  virtual void ArrangePile(Pile& pile, bool updateUI);

 protected:
  void PlayAnimation(MovePayload& payload) override;
  void OnDragStart(MovePayload& payload) override;
  void OnDragEnd(MovePayload& payload) override;

  SolitaireBoardView* myBoardView() const;
};

}  // namespace Quenfold::BoardV2::Animations
