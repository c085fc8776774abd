#pragma once

#include <utility>
#include <vector>

#include "board/model/move_payload.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/views/board_animator_without_animations.h"
#include "round/round_phase.h"

namespace Quenfold::AidsTest {

// Holds every move of the round in the air until the test lands it; the deal lands at once.
class LandingAnimator : public BoardV2::Animations::BoardAnimatorWithoutAnimations {
 public:
  using BoardAnimatorWithoutAnimations::BoardAnimatorWithoutAnimations;
  void LandAll() {
    auto flying = std::move(held);
    held.clear();
    for (BoardV2::MovePayload* payload : flying) AnimateFinished(*payload);
  }
  std::vector<BoardV2::MovePayload*> held;

 protected:
  void AnimateMove(BoardV2::MovePayload& payload) override {
    if (myBoard && RoundPhases::IsStarted(myBoard->Phase())) {
      held.push_back(&payload);
    } else {
      AnimateFinished(payload);
    }
  }
};

}  // namespace Quenfold::AidsTest
