#include "board_view/board_animator.h"

#include <memory>

#include "board/cards/board_state.h"
#include "board/cards/pile.h"
#include "board/model/board_controller.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/card_view.h"
#include "board_view/pile_view.h"
#include "board_view/pile_view_height_calculator.h"
#include "board_view/solitaire_board_view.h"
#include "platform/scene/scene_object.h"
#include "round/game_klondike_base.h"

namespace Quenfold::BoardV2::Animations {

BoardAnimator::BoardAnimator(SolitaireBoardModel* owner) : BoardAnimatorWithoutAnimations(owner) {}

void BoardAnimator::Register() {
  SolitaireBoardModel::SetAnimatorFactory(SolitaireBoardModel::AnimatorType::Animated,
                                          [](SolitaireBoardModel* board) -> std::unique_ptr<BoardAnimatorWithoutAnimations> {
                                            return std::make_unique<BoardAnimator>(board);
                                          });
}

namespace {
const bool registered = (BoardAnimator::Register(), true);
}  // namespace

SolitaireBoardView* BoardAnimator::myBoardView() const {
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  return game && board ? game->GetBoardView(board) : nullptr;
}

void BoardAnimator::ArrangeAllPiles() {
  if (!board || !board->boardController || !board->boardController->boardState) return;
  for (const auto& [type, piles] : board->boardController->boardState->Piles()) {
    for (const PilePtr& pile : piles) ArrangePile(*pile, true);
  }
}

void BoardAnimator::ArrangePile(Pile& pile, bool updateUI) {
  SolitaireBoardView* view = myBoardView();
  PileViewHeightCalculator* layout = view ? view->pileViewHeightCalculator() : nullptr;
  PileView* pileView = view ? view->GetPileView(&pile) : nullptr;
  if (!layout || !pileView) return;
  const std::vector<platform::Vector3>& positions = layout->GetCardPositions(pile);
  for (std::size_t i = 0; i < pile.cards.size() && i < positions.size(); ++i) {
    CardView* cardView = view->GetCardView(pile.cards[i].get());
    if (!cardView) continue;
    if (updateUI) cardView->UpdateUI();
    pileView->AddCard(*cardView, static_cast<int>(i), positions[i]);
  }
  pileView->SetHeight(layout->GetPileHeight(pile));
}

void BoardAnimator::PlayAnimation(MovePayload& payload) {
  // A drag start leaves its run on the animation layer, under the pointer.
  if (payload.moveCardType != MovePayload::Type::DragStart) {
    if (payload.source) ArrangePile(*payload.source, true);
    if (payload.destination && payload.destination != payload.source) ArrangePile(*payload.destination, true);
  }
  FinishAnimation(payload);
}

void BoardAnimator::OnDragStart(MovePayload& payload) {
  BoardAnimatorWithoutAnimations::OnDragStart(payload);
  SolitaireBoardView* view = myBoardView();
  platform::SceneObject* layer = view ? view->animationContainer.Get() : nullptr;
  if (!payload.isValid || !layer) return;
  // Each card of the run hangs under the one before it, so moving the first moves them all.
  platform::SceneObject* parent = layer;
  for (const CardPtr& card : payload.cards) {
    CardView* cardView = view->GetCardView(card.get());
    if (!cardView) continue;
    cardView->GetSceneObject()->SetParent(parent, true);
    cardView->GetSceneObject()->SetAsLastSibling();
    parent = cardView->GetSceneObject();
  }
}

void BoardAnimator::OnDragEnd(MovePayload& payload) {
  BoardAnimatorWithoutAnimations::OnDragEnd(payload);
  // A refused drop goes back to where it came from; an accepted one is laid out by PlayAnimation.
  if (payload.isValid || payload.cards.empty() || !board || !board->boardController) return;
  if (PilePtr home = board->boardController->boardState->GetPileForCard(payload.cards.front().get())) {
    ArrangePile(*home, true);
  }
}

}  // namespace Quenfold::BoardV2::Animations
