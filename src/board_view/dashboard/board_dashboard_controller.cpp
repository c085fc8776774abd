/*
 * Keeps one card of a running board in focus and turns pad input into simulated taps on scene
 * objects. Listeners on the global bus start and stop play, while a second listener on the board's
 * own bus refreshes the focus after moves. CalculatePossibleMoves fills moves_, the per-pile lists
 * that Count, First, Last, Next and NextPile read, and FocusLadder is handed this object so it can
 * work through those queries. Select turns the chosen card into state, keeping focused_ and
 * framed_ in step. The lists must be recalculated before the ladder runs, as UpdateBoard and Step
 * both do.
 */
#include "board_view/dashboard/board_dashboard_controller.h"

#include <algorithm>

#include "board/aids/input_blocker.h"
#include "board/cards/board_state.h"
#include "board/cards/card.h"
#include "board/cards/pile.h"
#include "board/model/board_channel.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/buttons/button_manager.h"
#include "board_view/views/board_smarter_drag_and_touch.h"
#include "board_view/views/card_view.h"
#include "board_view/views/draw_deck_input.h"
#include "board_view/views/pile_view.h"
#include "board_view/views/solitaire_board_view.h"
#include "core/base/game_object_helper.h"
#include "core/bus/event_bus.h"
#include "platform/scene/scene_object.h"
#include "round/game_channel.h"
#include "ui/dashboard/event_system_dashboard.h"
#include "ui/dashboard/focus_ladder.h"

namespace Quenfold {

using BoardV2::Card;
using BoardV2::Pile;
using platform::MoveDirection;
using QFInput::ButtonState;

namespace {

// Lets MovesOf return a reference even when a rung has no list.
const std::vector<BoardDashboardController::CardPtr> kNone;

}  // namespace

void BoardDashboardController::Start() {
  ButtonDashboard::Start();
  view_ = GetSceneObject()->GetComponent<SolitaireBoardView>();
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame&) { AtGameStart(); });
  // Both events lead to AtGameEnd, and a round may raise one after the other. The second pass only
  // clears state that is already empty.
  bus.AddListener<GameChannel::TheGameHasFinished>(this, [this](GameChannel::TheGameHasFinished&) { AtGameEnd(); });
  bus.AddListener<GameChannel::BeforeStopGame>(this, [this](GameChannel::BeforeStopGame&) { AtGameEnd(); });
}

void BoardDashboardController::OnDestroy() {
  EventBus::Instance().RemoveAllListeners(this);
  // The line above covers the global bus only; this one drops the listener on the board's bus,
  // whose lambda captures this.
  Bind(nullptr);
  ButtonDashboard::OnDestroy();
}

// Moves the move listener from the old board's bus to the new one. boardBus_ shares ownership, so
// the old bus still exists here even if its board is gone. A null board, or one without a bus,
// just unsubscribes.
void BoardDashboardController::Bind(BoardV2::SolitaireBoardModel* board) {
  if (boardBus_) boardBus_->RemoveAllListeners(this);
  board_ = board;
  boardBus_ = board != nullptr ? board->myBus : nullptr;
  if (!boardBus_) return;
  // Published once each move of the board has been carried out: the focus follows every move,
  // draw and undo.
  boardBus_->AddListener<BoardChannel::CheckFaceDownCards>(this, [this](BoardChannel::CheckFaceDownCards&) {
    // The subscription outlives a round, so moves published between rounds are filtered out here.
    if (playing_) UpdateBoard(true);
  });
}

// Does nothing until the view has a board with a controller and a state. A board seen in the
// previous round keeps its existing listener. current_ and enteredFrom_ are set before UpdateBoard
// because the ladder starts from them.
void BoardDashboardController::AtGameStart() {
  BoardV2::SolitaireBoardModel* board = view_ != nullptr ? view_->board : nullptr;
  if (board == nullptr || !board->boardController || !board->boardController->boardState) return;
  if (board != board_) Bind(board);
  playing_ = true;
  current_ = PileAt(0);
  enteredFrom_ = MoveDirection::Left;
  UpdateBoard(true);
}

// Unframe needs the cards in framed_, so the frames go off before the rest is dropped. board_
// stays bound for a next round on the same board.
void BoardDashboardController::AtGameEnd() {
  playing_ = false;
  Unframe();
  focused_.reset();
  moves_.clear();
}

// Rungs 0 to 6 are columns and 7 is the discard pile; a rung outside the tableau, such as -1,
// gives null, which callers must expect.
PileView* BoardDashboardController::PileAt(int rung) const {
  if (view_ == nullptr) return nullptr;
  if (rung == kDiscardRung) return view_->discardPile;
  const auto& tableau = view_->tableauPiles;
  return rung >= 0 && rung < static_cast<int>(tableau.size()) ? tableau[static_cast<std::size_t>(rung)] : nullptr;
}

// The inverse of PileAt, except that a null or unknown pile maps to rung 0 instead of to an error
// value. Callers that care must test the pile themselves.
int BoardDashboardController::RungOf(const PileView* pile) const {
  if (pile == nullptr || view_ == nullptr) return 0;
  if (pile == view_->discardPile) return kDiscardRung;
  const auto& tableau = view_->tableauPiles;
  auto it = std::find(tableau.begin(), tableau.end(), pile);
  return it != tableau.end() ? static_cast<int>(it - tableau.begin()) : 0;
}

// Rebuilds the lists from the board state for rungs 0 to 7. With face-up cards 9, 8, 7 in a
// column, 9 is listed unconditionally, while 8 and 7 are listed only if the rules let them move
// and a non-foundation destination is found.
void BoardDashboardController::CalculatePossibleMoves() {
  moves_.clear();
  if (board_ == nullptr || !board_->boardController || !board_->boardController->boardState) return;
  const BoardV2::BoardController& controller = *board_->boardController;
  for (int rung = 0; rung <= kDiscardRung; ++rung) {
    PileView* pileView = PileAt(rung);
    if (pileView == nullptr) continue;
    std::vector<CardPtr> moves;
    const std::shared_ptr<Pile> pile = controller.boardState->GetPile(pileView->myPile.get());
    if (pile && pile->type == Pile::Type::Tableau) {
      BoardV2::CardList run;
      for (const CardPtr& card : pile->cards) {
        if (card->face != Card::Face::Up) continue;
        // The first face-up card skips the move test, so a column with a face-up card has at least
        // one place for the focus to stop.
        if (moves.empty()) {
          moves.push_back(card);
          continue;
        }
        if (controller.cardRules && !controller.cardRules->CanMoveCard(*card, *pile)) continue;
        pile->GetCardsBelow(card.get(), true, run);
        std::shared_ptr<Pile> destination;
        if (!controller.FindPosition(run, *pile, destination) || !destination) continue;
        if (destination->type != Pile::Type::Foundation) moves.push_back(card);
      }
    } else if (pile && pile->type == Pile::Type::DeckDiscard) {
      if (CardPtr top = pile->GetLastCard()) moves.push_back(top);
    }
    // Piles with nothing to offer are stored too, with an empty list, which NextPile treats as a
    // rung to pass over.
    moves_.emplace_back(pileView, std::move(moves));
  }
}

// The reference points into moves_, so it is good only until the next CalculatePossibleMoves.
const std::vector<BoardDashboardController::CardPtr>& BoardDashboardController::MovesOf(int rung) const {
  PileView* pile = PileAt(rung);
  for (const auto& [view, moves] : moves_) {
    if (view == pile && pile != nullptr) return moves;
  }
  return kNone;
}

int BoardDashboardController::Count(PileView* pile) const {
  return pile != nullptr ? static_cast<int>(MovesOf(RungOf(pile)).size()) : 0;
}

// A null pile looks up rung 0 first, so the null test in the return is what stops the first
// column's card from being given back.
Card* BoardDashboardController::First(PileView* pile) const {
  const auto& moves = MovesOf(RungOf(pile));
  return pile != nullptr && !moves.empty() ? moves.front().get() : nullptr;
}

Card* BoardDashboardController::Last(PileView* pile) const {
  const auto& moves = MovesOf(RungOf(pile));
  return pile != nullptr && !moves.empty() ? moves.back().get() : nullptr;
}

// Lists run from the top of a column downward, so Up is the previous entry and any other direction
// the next. In a list of 9 and 7, Up from 7 gives 9, and Up from 9 gives null. A card no longer
// listed restarts at the first entry.
Card* BoardDashboardController::Next(PileView* pile, Card* card, MoveDirection upOrDown) const {
  const auto& moves = MovesOf(RungOf(pile));
  auto it = std::find_if(moves.begin(), moves.end(), [card](const CardPtr& c) { return c.get() == card; });
  if (it == moves.end()) return moves.empty() ? nullptr : moves.front().get();
  if (upOrDown == MoveDirection::Up) return it == moves.begin() ? nullptr : (it - 1)->get();
  return it + 1 == moves.end() ? nullptr : (it + 1)->get();
}

// Vertical directions stay on the same pile. Left and right search by -1 or +1, accepting only
// rungs whose list has a card.
PileView* BoardDashboardController::NextPile(PileView* pile, MoveDirection direction) const {
  if (direction != MoveDirection::Left && direction != MoveDirection::Right) return pile;
  const int step = direction == MoveDirection::Left ? -1 : 1;
  const int rung = FocusLadder::NextRung(RungOf(pile), step, kDiscardRung,
                                         [this](int i) { return !MovesOf(i).empty(); });
  return PileAt(rung);
}

// Selecting the focused card again is a no-op, while null clears the focus. The old frames go
// first, so a card that is in no pile leaves nothing framed.
void BoardDashboardController::Select(Card* card) {
  if (card == focused_.get() && card != nullptr) return;
  Unframe();
  focused_.reset();
  if (card == nullptr || board_ == nullptr) return;
  const BoardV2::BoardState& state = *board_->boardController->boardState;
  const std::shared_ptr<Pile> pile = state.GetPileForCard(card);
  if (!pile) return;
  // Taking the shared pointer from the pile keeps the card alive for as long as it has the focus.
  focused_ = pile->GetCard(card);
  // The framed card and every card that a tap carries with it.
  for (const CardPtr& above : pile->type == Pile::Type::Tableau ? pile->GetCardsBelow(card, true) : BoardV2::CardList{focused_}) {
    Frame(above.get(), true);
    framed_.push_back(above);
  }
}

void BoardDashboardController::EnterPile(PileView* pile) {
  if (pile == nullptr) return;
  Select(First(pile));
}

void BoardDashboardController::UpdateBoard(bool moveIfEmpty) {
  CalculatePossibleMoves();
  // The focused card keeps the focus while it stays worth moving where it is.
  if (focused_ && current_ != nullptr) {
    const auto& moves = MovesOf(RungOf(current_));
    const bool stays = std::any_of(moves.begin(), moves.end(), [this](const CardPtr& c) { return c == focused_; });
    if (stays) {
      Card* keep = focused_.get();
      // Without this reset Select would return early for the same card, and the frames would not
      // follow a changed run of cards below it. The raw pointer stays valid because moves_ still
      // holds the card.
      focused_.reset();
      Select(keep);
      return;
    }
  }
  FocusLadder::Refresh(*this, current_, enteredFrom_, moveIfEmpty);
}

void BoardDashboardController::Step(MoveDirection direction) {
  if (!playing_) return;
  // The lists are recalculated on each step, so the ladder doesn't walk cards from an older
  // position.
  CalculatePossibleMoves();
  FocusLadder::Step(*this, current_, enteredFrom_, direction);
}

// A card without a view, or a view without the frame child, is skipped silently.
void BoardDashboardController::Frame(Card* card, bool on) {
  CardView* cardView = view_ != nullptr && card != nullptr ? view_->GetCardView(card) : nullptr;
  platform::SceneObject* frame =
      cardView != nullptr ? GameObjectHelper::FindChildRecursive(cardView->GetSceneObject(), kFrameName) : nullptr;
  if (frame != nullptr) frame->SetActive(on);
}

// Works from the remembered cards, not from the pile, since a move may have taken them elsewhere
// since they were framed.
void BoardDashboardController::Unframe() {
  for (const CardPtr& card : framed_) Frame(card.get(), false);
  framed_.clear();
}

// The tap runs as a routine on the dashboard, so it is dropped when that dashboard is absent or
// disabled.
void BoardDashboardController::Touch(platform::SceneObject* target) {
  if (target == nullptr) return;
  EventSystemDashboard* dashboard = EventSystemDashboard::Find(eventSystemID);
  if (dashboard != nullptr && dashboard->IsActiveAndEnabled()) dashboard->StartRoutine(dashboard->SimulateTouch(target));
}

void BoardDashboardController::TapFocused() {
  if (!playing_ || !focused_ || view_ == nullptr) return;
  if (CardView* cardView = view_->GetCardView(focused_.get())) {
    // A tap of the player's: the card's input forgets the last one.
    if (cardView->cardViewInput != nullptr) cardView->cardViewInput->ForceTouchTriggered(false);
    Touch(cardView->GetSceneObject());
  }
}

void BoardDashboardController::DrawCard() {
  if (!playing_ || board_ == nullptr || view_ == nullptr) return;
  const Pile& draw = board_->boardController->boardState->GetDrawPile();
  if (CardPtr top = draw.GetLastCard()) {
    if (CardView* cardView = view_->GetCardView(top.get())) {
      if (cardView->cardViewInput != nullptr) cardView->cardViewInput->ForceTouchTriggered(false);
      Touch(cardView->GetSceneObject());
    }
    // Returns even if the top card has no view: the reset below is for an empty draw pile only.
    return;
  }
  if (DrawDeckInput* reset = view_->GetDrawDeckInput()) Touch(reset->GetSceneObject());
}

// Gives null when there is no manager or no matching button, and Touch ignores null.
platform::SceneObject* BoardDashboardController::PowerUpButton(int component) const {
  auto* manager = GetSceneObject()->GetComponentInParent<ButtonManager>();
  if (manager == nullptr) return nullptr;
  for (const auto& [kind, button] : manager->buttons) {
    if (static_cast<int>(kind) == component) return button.Get();
  }
  return nullptr;
}

void BoardDashboardController::Undo() {
  if (playing_) Touch(PowerUpButton(static_cast<int>(InputBlocker::BlockedComponent::Undo)));
}

void BoardDashboardController::UseMagic() {
  if (playing_) Touch(PowerUpButton(static_cast<int>(InputBlocker::BlockedComponent::Magic)));
}

// The focus moves as a side effect of the query; null offers the caller no other control to go to.
platform::Selectable* BoardDashboardController::FindSelectableOnLeft() {
  Step(MoveDirection::Left);
  return nullptr;
}

platform::Selectable* BoardDashboardController::FindSelectableOnRight() {
  Step(MoveDirection::Right);
  return nullptr;
}

platform::Selectable* BoardDashboardController::FindSelectableOnUp() { return nullptr; }

platform::Selectable* BoardDashboardController::FindSelectableOnDown() { return nullptr; }

void BoardDashboardController::OnPointerClick(platform::PointerEventData&) { TapFocused(); }

void BoardDashboardController::OnSwipe(SwipeEventData& e) {
  if (e.direction == MoveDirection::Up) Undo();
  if (e.direction == MoveDirection::Down) DrawCard();
}

// PlayPause acts on the click, the named actions on release, so holding one of those does nothing
// until it is let go.
void BoardDashboardController::OnButton(ButtonEventData& e) {
  if (e.actionName == "Magic" && e.buttonState == ButtonState::OnRelease) UseMagic();
  if (e.actionName == "PlayPause" && e.buttonState == ButtonState::OnClick) UseMagic();
  if (e.actionName == "Undo" && e.buttonState == ButtonState::OnRelease) Undo();
  if (e.actionName == "Draw" && e.buttonState == ButtonState::OnRelease) DrawCard();
}

}  // namespace Quenfold
