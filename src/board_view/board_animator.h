#pragma once

#include "board_view/board_animator_without_animations.h"

namespace Quenfold::BoardV2::Animations {

// The animator of the user's board. It places every card of a move in its pile at once: the card
// views follow the model after each move, a dragged run rides on the animation layer until it is
// dropped, and a refused drop puts it back. Tweened animators derive from it.
class BoardAnimator : public BoardAnimatorWithoutAnimations {
 public:
  explicit BoardAnimator(SolitaireBoardModel* board);

  // Makes the boards of the animated kind use this animator.
  static void Register();

 protected:
  void AnimateMove(MovePayload& payload) override;
};

}  // namespace Quenfold::BoardV2::Animations
