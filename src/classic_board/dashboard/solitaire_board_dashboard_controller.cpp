/*
 * Drives the classic board from a remote, gamepad or swipes by keeping one pile and one card in
 * focus. The controller lists the focusable cards of each pile in possibleMoves, the navigator
 * holds the current pile, and the selector holds the current card with its highlights and shadow.
 * Board events and the start of a round lead to UpdateBoard, which rebuilds the list before the
 * focus ladder reads it. Input acts only while gameStarted is true, and clicks are mostly played
 * as simulated touches on the scene objects.
 */
#include "classic_board/dashboard/solitaire_board_dashboard_controller.h"

#include <algorithm>
#include <stdexcept>

#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/card_shadows_channel.h"
#include "classic_board/solitaire_board_model.h"
#include "classic_board/undo_button.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/magic_button.h"
#include "classic_board/views/pile_view_finder.h"
#include "classic_board/views/solitaire_board_klondike_vm.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "platform/scene/scene_object.h"
#include "round/game_channel.h"
#include "round/solitaire_channel.h"
#include "ui/dashboard/event_system_dashboard.h"
#include "ui/dashboard/focus_ladder.h"
#include "ui/widgets/animation_helper.h"
#include "ui/widgets/selectable_state_graphic.h"

namespace Quenfold {

using platform::MoveDirection;
using RAVazuruzud::Card;
using QFInput::ButtonState;

namespace {

// The discard pile's rung on the ladder, after the tableau piles at 0 to 6. AtLadder tests it
// first, so a tableau view at index 7 could not be reached.
constexpr int kDiscardIndex = 7;

}  // namespace

// --- navigation ---

int SolitaireBoardDashboardNavigation::LadderIndex(const CardPileViewModel* pile) const {
  // A null or unknown pile counts as rung 0, so navigation then starts from the first tableau
  // pile.
  if (pile == nullptr || boardViewModel == nullptr) return 0;
  if (pile == boardViewModel->pileDiscardView) return kDiscardIndex;
  const auto& tableau = boardViewModel->pilesTableauView;
  auto it = std::find(tableau.begin(), tableau.end(), pile);
  return it != tableau.end() ? static_cast<int>(it - tableau.begin()) : 0;
}

// The reverse of LadderIndex, but with null instead of a default for an index off the ladder.
CardPileViewModel* SolitaireBoardDashboardNavigation::AtLadder(int index) const {
  if (boardViewModel == nullptr) return nullptr;
  if (index == kDiscardIndex) return boardViewModel->pileDiscardView;
  const auto& tableau = boardViewModel->pilesTableauView;
  return index >= 0 && index < static_cast<int>(tableau.size()) ? tableau[static_cast<std::size_t>(index)] : nullptr;
}

CardPileViewModel* SolitaireBoardDashboardNavigation::GetNextPile(CardPileViewModel* pile, MoveDirection direction) {
  if (direction == MoveDirection::Left) return GetLeftPile(pile);
  if (direction == MoveDirection::Right) return GetRightPile(pile);
  // Vertical directions stay in the same pile; steps between its cards are GetNextMoveForPile's
  // work.
  return pile;
}

CardPileViewModel* SolitaireBoardDashboardNavigation::GetLeftPile(CardPileViewModel* pile) {
  return AtLadder(FocusLadder::NextRung(LadderIndex(pile), -1, kDiscardIndex, [this](int i) { return WorthFocus(i); }));
}

CardPileViewModel* SolitaireBoardDashboardNavigation::GetRightPile(CardPileViewModel* pile) {
  return AtLadder(FocusLadder::NextRung(LadderIndex(pile), 1, kDiscardIndex, [this](int i) { return WorthFocus(i); }));
}

// Relies on possibleMoves being up to date. A pile without an entry or with an empty list counts 0
// and is not worth focus.
bool SolitaireBoardDashboardNavigation::WorthFocus(int index) const {
  CardPileViewModel* pile = AtLadder(index);
  return pile != nullptr && fatherController->GetNumberOfMovesForPile(pile) > 0;
}

void SolitaireBoardDashboardNavigation::SetCurrentToDefault() {
  currentSelectedPile = boardViewModel != nullptr && !boardViewModel->pilesTableauView.empty() ? boardViewModel->pilesTableauView.front() : nullptr;
}

namespace {

// The classic board as the shared focus ladder sees it.
struct ClassicLadder {
  // Keeps references only and has no state of its own, so it is built on the stack for each call
  // and must not outlive the navigator or the controller.
  SolitaireBoardDashboardNavigation& navigation;
  SolitaireBoardDashboardController& c;
  int Count(CardPileViewModel* pile) { return c.GetNumberOfMovesForPile(pile); }
  Card* First(CardPileViewModel* pile) { return c.GetFirstMoveForPile(pile); }
  Card* Last(CardPileViewModel* pile) { return c.GetLastMoveForPile(pile); }
  Card* Next(CardPileViewModel* pile, Card* card, MoveDirection upOrDown) { return c.GetNextMoveForPile(pile, card, upOrDown); }
  Card* Focused() { return c.selector->GetCurrentSelectedCard(); }
  void Select(Card* card) { c.selector->SelectCard(card); }
  CardPileViewModel* NextPile(CardPileViewModel* pile, MoveDirection direction) { return navigation.GetNextPile(pile, direction); }
  // Picks a card but does not change the navigator's current pile.
  void EnterPile(CardPileViewModel* pile) { c.selector->SelectFirstMoveFromPile(pile); }
};

}  // namespace

void SolitaireBoardDashboardNavigation::MoveInDirection(MoveDirection direction) {
  ClassicLadder ladder{*this, *fatherController};
  FocusLadder::Step(ladder, currentSelectedPile, enteredCurrentPileFrom, direction);
}

// --- selector ---

void SolitaireBoardDashboardSelector::Highlight(Card* card, bool on) {
  // Without a board object there is nothing to draw on, so the call is dropped and
  // highlightedCards stays untouched.
  if (card == nullptr || boardViewModel == nullptr || boardViewModel->GetSceneObject() == nullptr) return;
  SelectableStateGraphic* graphic = nullptr;
  if (auto it = cacheState.find(card); it != cacheState.end()) {
    graphic = it->second;
  } else {
    CardViewModel* view = boardViewModel->ViewOf(card);
    graphic = view != nullptr ? view->GetSceneObject()->GetComponent<SelectableStateGraphic>() : nullptr;
    // A card without a view ends here too, not only one whose view lacks the graphic. Nothing is
    // cached in that case.
    if (graphic == nullptr) throw std::logic_error("Card " + card->ToString() + " object is missing SelectableStateGraphic");
    cacheState[card] = graphic;
  }
  const auto state = on ? SelectableStateGraphic::SelectionState::Highlighted : SelectableStateGraphic::SelectionState::Normal;
  // Skips a transition to the state already shown, so highlighting a card twice does not restart
  // it.
  if (graphic->currentState != state) graphic->DoTransition(state);
  if (on) {
    // A card is listed once at most, so one removal is enough to forget it.
    if (std::find(highlightedCards.begin(), highlightedCards.end(), card) == highlightedCards.end()) highlightedCards.push_back(card);
  } else {
    std::erase(highlightedCards, card);
  }
}

void SolitaireBoardDashboardSelector::SelectCard(Card* card) {
  if (card == currentCard) return;
  // Must come before the new card is stored: it uses the old currentCard for the RemoveShadow
  // event and then sets it to null.
  DeselectCurrentCard();
  currentCard = card;
  if (card == nullptr) return;
  Highlight(card, true);
  RAVazuruzud::SolitaireBoardModel* model = boardViewModel->getModel();
  if (CardPileModel* pile = model != nullptr ? model->GetPileForCard(card) : nullptr) {
    // The list begins with the card itself, which is already lit; the repeat has no effect. The
    // cards above are lit because they travel along with it.
    for (Card* above : pile->GetVisibleCardsAfter(card)) Highlight(above, true);
  }
  CardViewModel* view = boardViewModel->ViewOf(card);
  // The pile comes from the navigator, not from the card, so the current pile must be set before a
  // card is selected or the bounds are asked of the wrong pile.
  CardPileViewModel* pileView = fatherController->navigator->GetCurrentPile();
  SolitaireBoardCardShadowsChannel::AddShadow shadow;
  shadow.card = card;
  shadow.target = view != nullptr ? view->GetSceneObject() : nullptr;
  // Without a view or a pile the event still goes out, with its centre and size left unset.
  if (pileView != nullptr && view != nullptr) {
    const CardViewBounds bounds = pileView->GetVisibleCardsBounds(view);
    shadow.shadowCenter = bounds.center;
    shadow.shadowSize = bounds.size;
  }
  if (fatherController->boardBus) fatherController->boardBus->Publish(shadow);
}

void SolitaireBoardDashboardSelector::SelectFirstMoveFromPile(CardPileViewModel* pile) {
  if (pile == nullptr) return;
  Card* first = fatherController->GetFirstMoveForPile(pile);
  if (first == nullptr) {
    DeselectCurrentCard();
  } else {
    SelectCard(first);
  }
  // Needed even after SelectCard: if the first move is already the current card, SelectCard
  // returns at once and lights left on cards of other piles would remain.
  UnHighlightCardsNotFromPile(pile);
}

void SolitaireBoardDashboardSelector::DeselectCurrentCard() {
  if (currentCard == nullptr) return;
  // Walks a copy, because Highlight erases each card from highlightedCards as it goes.
  for (Card* card : std::vector<Card*>(highlightedCards)) Highlight(card, false);
  SolitaireBoardCardShadowsChannel::RemoveShadow remove;
  remove.card = currentCard;
  // Published while currentCard still holds the old card; the field is cleared afterwards.
  if (fatherController->boardBus) fatherController->boardBus->Publish(remove);
  currentCard = nullptr;
}

void SolitaireBoardDashboardSelector::UnHighlightCardsNotFromPile(CardPileViewModel* pile) {
  RAVazuruzud::SolitaireBoardModel* model = boardViewModel->getModel();
  if (model == nullptr || pile == nullptr) return;
  for (Card* card : std::vector<Card*>(highlightedCards)) {
    // Compares where the card lies now, so a lit card that has since moved to another pile is
    // dimmed.
    if (model->GetPileForCard(card) != pile->GetModel()) Highlight(card, false);
  }
}

// --- controller ---

void SolitaireBoardDashboardController::Start() {
  ButtonDashboard::Start();
  EventBus::Instance().AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame&) { AtGameStart(); });
  Init();
}

void SolitaireBoardDashboardController::OnDestroy() {
  // The handlers capture this object, so both buses must forget it before it goes away.
  EventBus::Instance().RemoveAllListeners(this);
  if (boardBus) boardBus->RemoveAllListeners(this);
  ButtonDashboard::OnDestroy();
}

// Builds the navigator and the selector together once the board view is found. Without a view
// neither exists, which is why AtGameStart tests the navigator.
void SolitaireBoardDashboardController::Init() {
  boardViewModel = GetSceneObject()->GetComponent<SolitaireBoardKlondikeVM>();
  if (boardViewModel == nullptr) return;
  if (boardViewModel->getModel() != nullptr) boardBus = boardViewModel->getModel()->myBus;
  navigator = std::make_unique<SolitaireBoardDashboardNavigation>(boardViewModel, this);
  selector = std::make_unique<SolitaireBoardDashboardSelector>(boardViewModel, this);
  eventSystemDashboard = EventSystemDashboard::Find(EventSystemDashboard::kDefaultId);
  EventBus::Instance().AddListener<GameChannel::TheGameHasFinished>(this, [this](auto&) { gameStarted = false; });
  // With no model there is no board bus: navigation and selection still exist, but no board event
  // updates them.
  if (!boardBus) return;
  IEventBus& bus = *boardBus;
  bus.AddListener<BoardChannel::AfterCardsReachedDestination>(this, [this](BoardChannel::AfterCardsReachedDestination& e) {
    if (!gameStarted) return;
    RAVazuruzud::SolitaireBoardModel* model = boardViewModel->getModel();
    // A card landing on the discard pile takes the focus there, before UpdateBoard refreshes the
    // selection.
    if (model != nullptr && e.pileTo == model->pileDiscard) navigator->SetCurrentPile(boardViewModel->pileDiscardView);
    // Cards going back to the draw pile by the player's own action are told apart, so that
    // UpdateBoard gets false and the focus is not moved automatically. Any other arrival passes
    // true.
    const bool playerReset = model != nullptr && e.pileTo == model->pileDraw && e.moveCardSource == BoardChannel::MoveCardSource::PLAYER_INPUT;
    UpdateBoard(!playerReset);
  });
  bus.AddListener<BoardChannel::AfterCardTurnFace>(this, [this](BoardChannel::AfterCardTurnFace& e) {
    // A card turned face up can add moves; one turned face down is ignored here.
    if (gameStarted && e.card != nullptr && e.card->IsFaceUp()) UpdateBoard(true);
  });
  bus.AddListener<BoardChannel::TouchCardSucceded>(this, [this](BoardChannel::TouchCardSucceded& e) {
    if (!gameStarted || e.cardViewModel == nullptr || e.cardViewModel->GetCard() != selector->GetCurrentSelectedCard()) return;
    // Drops the highlights and the shadow before the board is recalculated, so the refresh starts
    // with no card selected.
    selector->DeselectCurrentCard();
    UpdateBoard(true);
  });
  bus.AddListener<BoardChannel::TouchCardFailed>(this, [this](BoardChannel::TouchCardFailed& e) {
    // Only the focused card plays the refusal; a failed touch on another card is left alone.
    if (!gameStarted || e.cardViewModel == nullptr || e.cardViewModel->GetCard() != selector->GetCurrentSelectedCard()) return;
    AnimationHelper::StartAllAnimationsInChildren(e.cardViewModel->GetSceneObject(), "INVALID");
  });
  bus.AddListener<SolitaireChannel::ConnectPowerUpToBoardBus<GameBoardInsertable::UseMagic>>(this, [this](auto& e) {
    // The button arrives with its prefab after Init, so magicButton is null until then and its
    // users test it. The template keyword is required because the type of e is deduced.
    if (e.prefabInstance != nullptr) magicButton = e.prefabInstance->template GetComponentInChildren<MagicPowerUp::MagicButton>(true);
  });
  bus.AddListener<SolitaireChannel::ConnectPowerUpToBoardBus<GameBoardInsertable::UseUndo>>(this, [this](auto& e) {
    if (e.prefabInstance != nullptr) undoButton = e.prefabInstance->template GetComponentInChildren<IUndoButton>(true);
  });
}

void SolitaireBoardDashboardController::AtGameStart() {
  // Set even if Init found no board, so input handlers cannot take this flag as proof that the
  // navigator exists.
  gameStarted = true;
  if (!navigator) return;
  navigator->SetCurrentToDefault();
  UpdateBoard(true);
}

// The pointer leads into possibleMoves and is invalid after the next CalculatePossibleMoves. Null
// means the pile has no entry, which differs from an empty list.
const std::vector<Card*>* SolitaireBoardDashboardController::MovesOf(CardPileViewModel* pile) const {
  if (pile == nullptr) return nullptr;
  for (const auto& [view, moves] : possibleMoves) {
    if (view == pile) return &moves;
  }
  return nullptr;
}

// Rebuilds the list of focusable cards for each pile view. Draw and foundation piles get an empty
// list, so focus passes them by.
void SolitaireBoardDashboardController::CalculatePossibleMoves() {
  possibleMoves.clear();
  if (boardViewModel == nullptr || boardViewModel->getModel() == nullptr) return;
  const RAVazuruzud::SolitaireBoardModel& model = *boardViewModel->getModel();
  for (const auto& [pileModel, view] : boardViewModel->pileModelToViewModel) {
    std::vector<Card*> moves;
    moves.reserve(3);
    if (pileModel != nullptr && pileModel->pileType == CardPileType::Pile) {
      // The lowest face-up card is listed even if it has no target, so a tableau pile with a
      // visible card can always be focused.
      if (Card* first = pileModel->GetFirstVisibleCard()) moves.push_back(first);
      for (Card* card : pileModel->cards) {
        if (!card->IsFaceUp()) continue;
        const CardPileModel* target = PileViewFinder::GetPileSolutionForCardView(model, pileModel, card);
        // A card that could only go to a foundation adds no stop of its own.
        if (target == nullptr || target->pileType == CardPileType::Foundation) continue;
        // Avoids listing the first visible card twice. With 9, 8, 7 face up and a tableau target
        // for 9 and 8, the list is 9, 8.
        if (std::find(moves.begin(), moves.end(), card) == moves.end()) moves.push_back(card);
      }
    } else if (pileModel != nullptr && pileModel == model.pileDiscard) {
      // The top discard card is listed whether or not it can be played.
      if (Card* top = pileModel->GetLastCard()) moves.push_back(top);
    }
    possibleMoves.emplace_back(view, std::move(moves));
  }
}

int SolitaireBoardDashboardController::GetNumberOfMovesForPile(CardPileViewModel* pile) {
  const std::vector<Card*>* moves = MovesOf(pile);
  return moves != nullptr ? static_cast<int>(moves->size()) : 0;
}

Card* SolitaireBoardDashboardController::GetFirstMoveForPile(CardPileViewModel* pile) {
  const std::vector<Card*>* moves = MovesOf(pile);
  return moves != nullptr && !moves->empty() ? moves->front() : nullptr;
}

Card* SolitaireBoardDashboardController::GetLastMoveForPile(CardPileViewModel* pile) {
  const std::vector<Card*>* moves = MovesOf(pile);
  return moves != nullptr && !moves->empty() ? moves->back() : nullptr;
}

// Steps within a pile's list, which runs from the bottom card up: Down goes towards the top card,
// Up towards the bottom one. With 9, 8 listed, Down from 9 gives 8, and Down from 8 gives null,
// meaning the end of this pile.
Card* SolitaireBoardDashboardController::GetNextMoveForPile(CardPileViewModel* pile, Card* currentCard, MoveDirection upOrDown) {
  const std::vector<Card*>* moves = MovesOf(pile);
  if (moves == nullptr || moves->empty()) return nullptr;
  auto it = std::find(moves->begin(), moves->end(), currentCard);
  // Happens when the focused card has left the pile or lost its move. The first move is returned
  // before the direction is checked.
  if (it == moves->end()) {
    Logger::Warn(kCardGone);
    return moves->front();
  }
  if (upOrDown != MoveDirection::Up && upOrDown != MoveDirection::Down) throw std::logic_error(kVerticalOnly);
  if (upOrDown == MoveDirection::Up) return it == moves->begin() ? nullptr : *(it - 1);
  return it + 1 == moves->end() ? nullptr : *(it + 1);
}

void SolitaireBoardDashboardController::UpdateBoard(bool autoMoveIfEmpty) {
  // Must run first, since the ladder's counts and cards are read from possibleMoves.
  CalculatePossibleMoves();
  ClassicLadder ladder{*navigator, *this};
  FocusLadder::Refresh(ladder, navigator->currentSelectedPile, navigator->enteredCurrentPileFrom, autoMoveIfEmpty);
}

// Moves the focus as a side effect and returns null, so the caller gets no other widget to select.
platform::Selectable* SolitaireBoardDashboardController::FindSelectableOnLeft() {
  if (gameStarted && navigator) navigator->MoveInDirection(MoveDirection::Left);
  return nullptr;
}

platform::Selectable* SolitaireBoardDashboardController::FindSelectableOnRight() {
  if (gameStarted && navigator) navigator->MoveInDirection(MoveDirection::Right);
  return nullptr;
}

platform::Selectable* SolitaireBoardDashboardController::FindSelectableOnUp() { return nullptr; }

platform::Selectable* SolitaireBoardDashboardController::FindSelectableOnDown() { return nullptr; }

// A click anywhere on this object counts as a submit, so it acts on the focused card and not on
// the spot clicked.
void SolitaireBoardDashboardController::OnPointerClick(platform::PointerEventData&) {
  if (!gameStarted) return;
  MainPlayerInputChannel::Submit submit(ButtonState::OnClick);
  AtSubmit(submit);
}

void SolitaireBoardDashboardController::Touch(platform::SceneObject* target) {
  if (target == nullptr) return;
  // Looked up again if Init did not find it. If it is still absent or inactive, the touch is
  // dropped.
  if (eventSystemDashboard == nullptr) eventSystemDashboard = EventSystemDashboard::Find(EventSystemDashboard::kDefaultId);
  if (eventSystemDashboard != nullptr && eventSystemDashboard->IsActiveAndEnabled()) {
    eventSystemDashboard->StartRoutine(eventSystemDashboard->SimulateTouch(target));
  }
}

void SolitaireBoardDashboardController::AtSubmit(MainPlayerInputChannel::Button& message) {
  // A board view also guarantees the selector, because Init creates it once the view is found.
  if (!gameStarted || boardViewModel == nullptr) return;
  if (message.buttonState == ButtonState::OnClick && selector->GetCurrentSelectedCard() != nullptr) {
    if (CardViewModel* view = boardViewModel->ViewOf(selector->GetCurrentSelectedCard())) Touch(view->GetSceneObject());
  } else if (message.buttonState == ButtonState::OnLongClick) {
    Undo();
  }
  // Each button state is passed on, not just the two handled above, so the undo button can follow
  // the whole press.
  if (undoButton != nullptr) {
    ButtonEventData event(message.buttonState, message.actionName);
    ForwardButtonEvents(undoButton->GetGameObject(), event);
  }
}

// Maps named buttons to actions. Magic, Undo and Draw act on release, PlayPause on click; states
// are also forwarded to the button's own handlers where there is one.
void SolitaireBoardDashboardController::OnButton(ButtonEventData& e) {
  if (!gameStarted) return;
  platform::SceneObject* magic = magicButton.Get() != nullptr ? magicButton->GetSceneObject() : nullptr;
  if (e.actionName == "Magic") {
    ForwardButtonEvents(magic, e);
    if (e.buttonState == ButtonState::OnRelease) UseMagic();
  } else if (e.actionName == "Undo") {
    if (undoButton != nullptr) ForwardButtonEvents(undoButton->GetGameObject(), e);
    if (e.buttonState == ButtonState::OnRelease) Undo();
  } else if (e.actionName == "Draw") {
    if (e.buttonState == ButtonState::OnRelease) DrawCard();
  } else if (e.actionName == "PlayPause") {
    ForwardButtonEvents(magic, e);
    if (e.buttonState == ButtonState::OnClick) UseMagic();
  }
}

void SolitaireBoardDashboardController::OnSwipe(SwipeEventData& e) {
  if (!gameStarted) return;
  if (e.direction == MoveDirection::Up) {
    // Publishes the undo directly, so it works without an undo button, unlike Undo below.
    if (boardBus) boardBus->Publish(BoardChannel::UndoActionEvent(true));
  } else if (e.direction == MoveDirection::Down) {
    DrawCard();
  }
}

void SolitaireBoardDashboardController::UseMagic() {
  if (magicButton.Get() != nullptr) Touch(magicButton->GetSceneObject());
}

void SolitaireBoardDashboardController::Undo() {
  if (undoButton != nullptr) Touch(undoButton->GetGameObject());
}

void SolitaireBoardDashboardController::DrawCard() {
  RAVazuruzud::SolitaireBoardModel* model = boardViewModel != nullptr ? boardViewModel->getModel() : nullptr;
  if (model == nullptr || model->pileDraw == nullptr) return;
  // An empty draw pile asks for a deck reset; otherwise the top card is touched, so drawing takes
  // the same path as a finger.
  if (model->pileDraw->cards.empty()) {
    if (boardBus) boardBus->Publish(BoardChannel::DeckReset(BoardChannel::MoveCardSource::PLAYER_INPUT, false));
    return;
  }
  if (CardViewModel* view = boardViewModel->ViewOf(model->pileDraw->GetLastCard())) Touch(view->GetSceneObject());
}

void SolitaireBoardDashboardController::ForwardButtonEvents(platform::SceneObject* receiver, ButtonEventData& event) {
  if (receiver == nullptr) return;
  // All handlers share one event object, so a change made by one is seen by those after it.
  for (IButtonHandler* handler : receiver->GetComponents<IButtonHandler>()) handler->OnButton(event);
}

}  // namespace Quenfold
