/*
 * Runs two routines side by side once the board's bus announces AutoWin: DoAutoEnd keeps asking
 * the player's AutoEndManager for a move, and SimulateTouch taps the discard top, then the draw
 * top, or asks for a deck reset when the draw pile has run out. AttachToBoard must come first,
 * since it sets the board, view and bus they read. Pause leaves the routines alive but idle.
 * StopAutoWin ends them and drops the board, so another AttachToBoard is needed before the next
 * run.
 */
#include "classic_board/auto_end/auto_win_runner.h"

#include <exception>

#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/auto_end/auto_end_manager.h"
#include "classic_board/card.h"
#include "classic_board/i_auto_win_board_view.h"
#include "classic_board/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "platform/input/event_handlers.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/players/player_managers.h"

namespace Quenfold {

using RAVazuruzud::Card;

void AutoWinRunner::Start() {
  QFBehaviour::Start();
  EventBus::Instance().AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { StopAutoWin(); });
}

void AutoWinRunner::AttachToBoard(RAVazuruzud::SolitaireBoardModel* board, RAVazuruzud::IAutoWinBoardView* view) {
  boardModel = board;
  boardViewModel = view;
  // The raw interface pointer stays non-null after the scene destroys the view, hence the handle.
  // A view that is no Component leaves the handle empty, and ViewGone then answers true.
  viewAlive_ = dynamic_cast<platform::Component*>(view);
  boardBus = board ? board->myBus : nullptr;
  if (boardBus) boardBus->AddListener<BoardChannel::AutoWin>(this, [this](auto&) { StartAutoWin(); });
}

void AutoWinRunner::SetAutoEnd(bool enabled) {
  Player* player = boardModel ? boardModel->player : nullptr;
  AutoEndManager* autoEnd = player && player->managers ? player->managers->autoEndManager : nullptr;
  if (!autoEnd) return;
  if (enabled) {
    autoEnd->Enable();
  } else {
    autoEnd->Disable();
  }
}

bool AutoWinRunner::ViewGone() const { return !boardViewModel || !viewAlive_.Get(); }

void AutoWinRunner::StartAutoWin() {
  running = true;
  paused = false;
  SetAutoEnd(true);
  // A second announcement replaces the running routines; otherwise two pairs would move and tap
  // side by side.
  if (autoEndRoutine_) StopRoutine(autoEndRoutine_);
  if (touchRoutine_) StopRoutine(touchRoutine_);
  autoEndRoutine_ = StartRoutine(DoAutoEnd());
  touchRoutine_ = StartRoutine(SimulateTouch());
}

platform::Routine AutoWinRunner::DoAutoEnd() {
  for (;;) {
    if (paused) {
      co_await platform::Seconds(autoEndDelay);
      continue;
    }
    if (!boardModel) co_return;
    Player* player = boardModel->player;
    if (AutoEndManager* autoEnd = player && player->managers ? player->managers->autoEndManager : nullptr) {
      autoEnd->TryDoAutoEndMove(nullptr);
    }
    co_await platform::Seconds(autoEndDelay);
  }
}

// A tap comes in two halves: enter and click on press, exit on release. The view is looked up for
// both, so a card that lost its view in between gets no exit.
void AutoWinRunner::SendTap(Card* card, bool pressed) {
  platform::SceneObject* view = boardViewModel ? boardViewModel->CardViewObject(card) : nullptr;
  if (!view) return;
  platform::PointerEventData data;
  if (pressed) {
    Logger::Info(std::string(kLogTag) + ": Simulate Submit on " + view->Name());
    for (auto* handler : view->GetComponents<platform::IPointerEnterHandler>()) handler->OnPointerEnter(data);
    for (auto* handler : view->GetComponents<platform::IPointerClickHandler>()) handler->OnPointerClick(data);
  } else {
    for (auto* handler : view->GetComponents<platform::IPointerExitHandler>()) handler->OnPointerExit(data);
  }
}

platform::Routine AutoWinRunner::SimulateTouch() {
  co_await platform::Seconds(clickerDelay);
  for (;;) {
    if (paused) {
      co_await platform::Seconds(clickerDelay);
      continue;
    }
    if (ViewGone() || !boardModel) co_return;
    CardPileModel* draw = boardModel->pileDraw;
    CardPileModel* discard = boardModel->pileDiscard;
    // With both piles empty there is nothing left to tap; DoAutoEnd goes on in its own routine.
    if ((!draw || draw->cards.empty()) && (!discard || discard->cards.empty())) co_return;
    bool acted = false;
    if (simulateTouchOnDiscardPile && !boardModel->IsAnyCardMovingNowToDiscard() && discard && discard->GetLastCard()) {
      Card* top = discard->GetLastCard();
      SendTap(top, true);
      co_await platform::Seconds(pressedDuration);
      SendTap(top, false);
      acted = true;
    }
    // A pause or a move may have come in during the press wait above, so the state is tested again
    // and both piles are read anew.
    if (!paused && boardModel) {
      draw = boardModel->pileDraw;
      discard = boardModel->pileDiscard;
      const bool drawHasCards = draw && !draw->cards.empty();
      const std::size_t discarded = discard ? discard->cards.size() : 0;
      // A reset needs an empty draw pile and at least two discarded cards: 0 and 5 asks for one, 0
      // and 1 does not.
      if (drawHasCards || discarded < 2) {
        if (drawHasCards && !boardModel->IsAnyCardMovingNowToDiscard()) {
          Card* top = draw->GetLastCard();
          SendTap(top, true);
          co_await platform::Seconds(pressedDuration);
          SendTap(top, false);
          acted = true;
        }
      } else {
        if (boardModel->CanDoDeckReset(true) && boardBus) {
          BoardChannel::DeckReset reset(BoardChannel::MoveCardSource::PLAYER_INPUT, false);
          boardBus->Publish(reset);
        }
        co_await platform::Seconds(deckResetDelay);
        acted = true;
      }
    }
    // A pass without a tap or reset has not suspended yet; without this wait the loop would spin
    // inside one frame.
    if (!acted) co_await platform::Seconds(clickerDelay);
  }
}

void AutoWinRunner::Pause() {
  if (!running || paused) return;
  paused = true;
  SetAutoEnd(false);
}

void AutoWinRunner::Resume() {
  if (!running || !paused) return;
  paused = false;
  SetAutoEnd(true);
}

// Clearing running also turns Pause and Resume into no-ops. The round listener from Start stays,
// so a board attached later is stopped too.
void AutoWinRunner::StopAutoWin() {
  if (destroyed) return;
  try {
    running = false;
    if (boardBus) boardBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
    boardModel = nullptr;
    boardViewModel = nullptr;
    viewAlive_.Reset();
    boardBus.reset();
    if (GetSceneObject()) StopAllRoutines();
    autoEndRoutine_ = touchRoutine_ = 0;
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
}

void AutoWinRunner::OnDestroy() {
  // Has to come before destroyed is set, as StopAutoWin returns at once when it is.
  StopAutoWin();
  StopAllRoutines();
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
  destroyed = true;
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold
