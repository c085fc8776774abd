/*
 * Finishes each payload in the call that brings it, and redraws a foundation's top card when a
 * valid move ends there. ArrangePile does that redraw for one foundation, and ArrangeAllPiles
 * repeats it for all of them. Both fades take their targets from ShownCardViews and play them side
 * by side in one sequence, with the caller's callback at its end. A factory registered during
 * static initialisation lets the board model create this animator.
 */
#include "board_view/views/board_animator_opponent.h"

#include <algorithm>
#include <memory>

#include "board/cards/board_state.h"
#include "board/model/board_controller.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/views/card_view.h"
#include "board_view/views/solitaire_opponent_board_view.h"
#include "core/util/exceptions.h"
#include "platform/scene/scene_object.h"

namespace Quenfold::BoardV2::Animations {

BoardAnimatorOpponent::BoardAnimatorOpponent(SolitaireBoardModel* owner) : BoardAnimatorWithoutAnimations(owner) {}

void BoardAnimatorOpponent::Register() {
  SolitaireBoardModel::SetAnimatorFactory(SolitaireBoardModel::AnimatorType::Opponent,
                                          [](SolitaireBoardModel* board) -> std::unique_ptr<IBoardAnimator> {
                                            return std::make_unique<BoardAnimatorOpponent>(board);
                                          });
}

namespace {
// The comma expression runs Register for its effect while statics are set up; the bool only gives
// that call a place to stand.
const bool boardAnimatorOpponentRegistered = (BoardAnimatorOpponent::Register(), true);
}  // namespace

SolitaireOpponentBoardView* BoardAnimatorOpponent::OpponentView() {
  return dynamic_cast<SolitaireOpponentBoardView*>(myBoardView());
}

void BoardAnimatorOpponent::AnimateMove(MovePayload& payload) {
  // The base version lays out the piles only in a started round. With that same test failing here,
  // it does not reach ArrangePile, which throws for a pile that is no foundation.
  if (!myBoard || !RoundPhases::IsStarted(myBoard->Phase())) {
    BoardAnimatorWithoutAnimations::AnimateMove(payload);
    return;
  }
  if (payload.isValid && payload.destination && payload.destination->type == Pile::Type::Foundation) {
    ArrangePile(*payload.destination, true);
    OptimizePileView(payload.destination.get(), true);
  }
  AnimateFinished(payload);
}

void BoardAnimatorOpponent::ArrangePile(Pile& pile, bool) {
  if (pile.type != Pile::Type::Foundation) throw Exception("BoardAnimatorOpponent only knows to animate foundations!");
  // An empty foundation has no back() to read, so its view stays as it is.
  if (pile.cards.empty()) return;
  if (SolitaireOpponentBoardView* view = OpponentView()) view->UpdateCardView(pile.cards.back());
}

void BoardAnimatorOpponent::ArrangeAllPiles() {
  if (!myBoard || !myBoard->boardController || !myBoard->boardController->boardState) return;
  for (const PilePtr& foundation : myBoard->boardController->boardState->GetFoundations()) ArrangePile(*foundation, true);
}

std::vector<CardView*> BoardAnimatorOpponent::ShownCardViews() {
  std::vector<CardView*> views;
  SolitaireOpponentBoardView* view = OpponentView();
  if (!view || !myBoard || !myBoard->boardController || !myBoard->boardController->boardState) return views;
  for (const PilePtr& foundation : myBoard->boardController->boardState->GetFoundations()) {
    for (const CardPtr& card : foundation->cards) {
      if (!card->IsValid()) continue;
      CardView* cardView = view->GetCardView(card.get());
      // One view shows a whole foundation: it fades once.
      if (!cardView || !cardView->GetSceneObject()->ActiveSelf()) continue;
      // Without this search, a view shared by five cards would get five tweens on the same canvas
      // group.
      if (std::find(views.begin(), views.end(), cardView) == views.end()) views.push_back(cardView);
    }
  }
  return views;
}

void BoardAnimatorOpponent::FadeInAllCards(std::function<void()> startCallback, std::function<void()> finishCallback) {
  platform::Sequence sequence = platform::CreateSequence();
  sequence.SetDelay(allCardFadeInDelay);
  sequence.InsertCallback(0.0f, [start = std::move(startCallback)] {
    if (start) start();
  });
  for (CardView* cardView : ShownCardViews()) {
    // A view without a canvas group yields an empty tween, which is left out. The others start
    // together at 0.0.
    if (platform::Tween fade = FadeIn(*cardView, allCardFadeInDuration)) sequence.Insert(0.0f, fade);
  }
  // Appended after the fades, so it also runs when no card view is shown.
  sequence.AppendCallback([finish = std::move(finishCallback)] {
    if (finish) finish();
  });
}

void BoardAnimatorOpponent::FadeOutAllCards(std::function<void()> callback) {
  platform::Sequence sequence = platform::CreateSequence();
  for (CardView* cardView : ShownCardViews()) {
    if (platform::Tween fade = FadeOut(*cardView, allCardFadeOutDuration)) sequence.Insert(0.0f, fade);
  }
  sequence.AppendCallback([done = std::move(callback)] {
    if (done) done();
  });
}

}  // namespace Quenfold::BoardV2::Animations
