/*
 * Provides the animator for boards of the animated kind. A factory hands each such board its own
 * instance, and moves then go through AnimateMove, which reports a valid drag start as finished at
 * once and leaves other payloads to the base class.
 */
#include "board_view/board_animator.h"

#include <memory>

#include "board/model/move_payload.h"
#include "board/model/solitaire_board_model.h"

namespace Quenfold::BoardV2::Animations {

BoardAnimator::BoardAnimator(SolitaireBoardModel* owner) : BoardAnimatorWithoutAnimations(owner) {}

void BoardAnimator::Register() {
  SolitaireBoardModel::SetAnimatorFactory(SolitaireBoardModel::AnimatorType::Animated,
                                          [](SolitaireBoardModel* board) -> std::unique_ptr<BoardAnimatorWithoutAnimations> {
                                            return std::make_unique<BoardAnimator>(board);
                                          });
}

namespace {
// The comma expression calls Register during static initialisation and yields true for the
// constant.
const bool registered = (BoardAnimator::Register(), true);
}  // namespace

void BoardAnimator::AnimateMove(MovePayload& payload) {
  // An accepted drag start leaves its run on the animation layer, under the pointer.
  if (payload.moveCardType == MovePayload::Type::DragStart && payload.isValid) {
    AnimateFinished(payload);
    return;
  }
  BoardAnimatorWithoutAnimations::AnimateMove(payload);
}

}  // namespace Quenfold::BoardV2::Animations
