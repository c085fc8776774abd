/*
 * Drives a round as a small state machine: each repeated call of Play performs at most one action,
 * and the flags magicRunning and cardTapRunning say which phase it is in. The phases run in one
 * direction, from magic to card taps to undo, and TriggerWinGame closes the round when undo or the
 * action budget runs out. Round events on the bus start the repetition and clear the counters for
 * the next round.
 */
#include "board_view/debug/board_player_no_auto_end.h"

#include "board/aids/magic_button_with_quantity_and_events_board_v2.h"
#include "board/cards/board_state.h"
#include "board/model/board_channel.h"
#include "board/model/board_component_interfaces.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/undo/undo_button_board_v2.h"
#include "board/undo/undo_manager.h"
#include "board_view/views/board_view_component.h"
#include "board_view/views/card_view.h"
#include "board_view/views/draw_deck_input.h"
#include "board_view/views/card_view_input.h"
#include "board_view/views/solitaire_board_view.h"
#include "core/bus/event_bus.h"
#include "platform/input/pointer_event_data.h"
#include "platform/system/application.h"
#include "round/game_channel.h"

namespace Quenfold {
namespace {

// A tap as the player makes it: the card's input forgets the last tap and gets a fresh click.
void TapCard(BoardV2::SolitaireBoardModel* board, const BoardV2::CardPtr& card) {
  // A missing view, card view or input ends the tap quietly, yet Play has already counted the
  // action.
  SolitaireBoardView* view = BoardViewOf(board);
  CardView* cardView = view != nullptr ? view->GetCardView(card.get()) : nullptr;
  BoardV2::SmarterDragAndTouch* input = cardView != nullptr ? cardView->cardViewInput : nullptr;
  if (input == nullptr) return;
  input->touchTriggered = false;
  platform::PointerEventData fresh;
  input->OnPointerClick(fresh);
}

}  // namespace

void BoardPlayer_NoAutoEnd::Start() {
  // Leaving before the listeners are added means that Play is never scheduled outside debug
  // builds.
  if (!platform::Application::IsDebugBuild()) return;
  QFBehaviour::Start();
  eventBus->AddListener<GameChannel::StartGame>(this, [this](auto&) { AtStartGame(); });
  eventBus->AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { AtBeforeStopGame(); });
}

void BoardPlayer_NoAutoEnd::AtStartGame() {
  gameRunning = true;
  boardModel = BoardV2::SolitaireBoardModel::RunningUserBoard();
  magicButton = BoardV2::MagicButtonWithQuantityAndEventsBoardV2::FindInScene();
  undoButton = FindInScene<BoardV2::Undo::UndoButtonBoardV2>();
  drawDeckInput = FindInScene<DrawDeckInput>();
  magicRunning = true;
  Repeat([this] { Play(); });
}

void BoardPlayer_NoAutoEnd::Play() {
  if (!gameRunning) return;
  if (currentNumberOfActions >= totalNumberActions) return TriggerWinGame();
  // Counts calls, including those that only switch phase. If magic is used on calls 1 to 3, call 4
  // switches and call 5, being odd, taps the discard pile.
  ++currentNumberOfActions;
  if (magicRunning) {
    if (CanUseMagic()) {
      AddOneMagic();
      UseOneMagic();
    } else {
      magicRunning = false;
      cardTapRunning = true;
    }
    return;
  }
  if (cardTapRunning) {
    const BoardV2::BoardState* state = boardModel != nullptr ? boardModel->boardController->boardState.get() : nullptr;
    const bool cardsLeft = state != nullptr && (state->GetDrawPileCardsCount() >= 1 || state->GetDiscardPileCardsCount() > 0);
    // With the limit at 4, tapping goes on until the fifth reset brings the count to 5, or until
    // both piles are empty.
    if (cardsLeft && currentNumberOfDeckResets <= totalNumberOfDeckResets) {
      if (currentNumberOfActions % 2 == 1) {
        TapDiscardPile();
      } else {
        TapDrawPile();
      }
    } else {
      // Nothing sets this flag again within the round, so cards that undo puts back are not
      // tapped.
      cardTapRunning = false;
    }
    return;
  }
  auto* undo = boardModel != nullptr && boardModel->managers ? boardModel->managers->GetComponent<BoardV2::Undo::UndoManager>()
                                                              : nullptr;
  if (undo != nullptr && undo->CanUseUndo() && undoButton != nullptr) {
    undoButton->OnClick();
  } else {
    TriggerWinGame();
  }
}

// Needs a board with a state, which Play has checked through cardsLeft. A reset is counted only
// when the draw pile is empty, the discard pile has cards and the deck input was found.
void BoardPlayer_NoAutoEnd::TapDrawPile() {
  const BoardV2::BoardState& state = *boardModel->boardController->boardState;
  if (BoardV2::CardPtr top = state.GetDrawPile().GetLastCard()) return TapCard(boardModel, top);
  if (state.GetDiscardPileCardsCount() > 0 && drawDeckInput != nullptr) {
    ++currentNumberOfDeckResets;
    drawDeckInput->OnPointerClick();
  }
}

void BoardPlayer_NoAutoEnd::TapDiscardPile() {
  if (BoardV2::CardPtr top = boardModel->boardController->boardState->GetDiscardPile().GetLastCard()) {
    TapCard(boardModel, top);
  }
}

// Repetition stops first, so Play isn't called again even when the guard below returns early.
// gameRunning stays true until BeforeStopGame arrives.
void BoardPlayer_NoAutoEnd::TriggerWinGame() {
  StopRepeating();
  if (!gameRunning || boardModel == nullptr || !RoundPhases::IsStarted(boardModel->Phase())) return;
  if (boardModel->managers) {
    if (auto* data = boardModel->managers->GetComponent<BoardV2::IPlayerRoundData>()) {
      // Set before the event is published, so its listeners find the full card count in the round
      // data.
      data->SetCardsSent(static_cast<std::int32_t>(boardModel->boardController->boardState->GetAllCards().size()));
    }
  }
  if (boardModel->myBus) boardModel->myBus->Publish(BoardChannel::UserFinishedGame(boardModel->player, false, true));
}

// The counters must return to zero here, or the next round would begin with part of its actions
// and deck resets already spent.
void BoardPlayer_NoAutoEnd::AtBeforeStopGame() {
  StopRepeating();
  currentNumberOfActions = 0;
  currentNumberOfDeckResets = 0;
  cardTapRunning = false;
  gameRunning = false;
  magicRunning = false;
}

void BoardPlayer_NoAutoEnd::OnDestroy() {
  // The listeners capture this, so they have to go before the object does.
  EventBus::Instance().RemoveAllListeners(this);
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold
