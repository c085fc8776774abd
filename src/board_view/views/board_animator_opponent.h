#pragma once

#include <functional>
#include <vector>

#include "board_view/views/board_animator_without_animations.h"

namespace Quenfold {
class SolitaireOpponentBoardView;
}

namespace Quenfold::BoardV2::Animations {

// The animator of a computer opponent's board, which shows only the top card of each foundation.
// Every payload finishes at once; only a card put on a foundation changes what is shown.
class BoardAnimatorOpponent : public BoardAnimatorWithoutAnimations {
 public:
  explicit BoardAnimatorOpponent(SolitaireBoardModel* board);

  // Makes the boards of the opponent kind use this animator.
  static void Register();

  void ArrangeAllPiles() override;
  // Raises "BoardAnimatorOpponent only knows to animate foundations!" for any other pile.
  void ArrangePile(Pile& pile, bool updateUI) override;
  void FadeInAllCards(std::function<void()> startCallback, std::function<void()> finishCallback) override;
  void FadeOutAllCards(std::function<void()> callback) override;
  // None: the shown cards fade all together.
  std::vector<std::vector<CardView*>> GetFadeAnimationOrder() override { return {}; }

  float allCardFadeInDelay = 1.0f;
  float allCardFadeInDuration = 0.75f;
  float allCardFadeOutDuration = 0.75f;

 protected:
  void AnimateMove(MovePayload& payload) override;

 private:
  SolitaireOpponentBoardView* OpponentView();
  // The shown card views, foundation by foundation, each from its bottom card up.
  std::vector<CardView*> ShownCardViews();
};

}  // namespace Quenfold::BoardV2::Animations
