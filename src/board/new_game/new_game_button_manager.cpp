/*
 * Counts how often the draw pile is turned over and publishes the event that shows the new-game
 * button once the count or the empty piles call for it. A payload handed to AttachListeners gets
 * two callbacks: the valid one keeps the count, the finished one tests it. newGameEventSent holds
 * the offer to one until Reset, and the board's bus is held weakly, so publishing is skipped once
 * it is gone.
 */
#include "board/new_game/new_game_button_manager.h"

#include "board/cards/board_state.h"
#include "board/hints/hint.h"
#include "board/model/board_channel.h"
#include "board/model/board_controller.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"

namespace Quenfold::BoardV2 {

NewGameButtonManager::NewGameButtonManager(SolitaireBoardModel* board) : SolitaireBoardComponent(board) {
  if (board == nullptr || !board->myBus) return;
  boardBus_ = board->myBus;
  board->myBus->AddListener<BoardChannel::AutoWin>(this, [this](BoardChannel::AutoWin&) {
    if (auto bus = boardBus_.lock()) bus->Publish(BoardChannel::EnableNewGameButton(false));
  });
}

NewGameButtonManager::~NewGameButtonManager() { CustomRelease(); }

void NewGameButtonManager::AttachListeners(MovePayload& payload) {
  // Once the offer is out, later payloads get no callbacks, so the count also stands still until
  // Reset.
  if (myBoard == nullptr || !RoundPhases::IsStarted(myBoard->Phase()) || newGameEventSent) return;
  payload.validCallback.Add(this, [this](MovePayload& p) { AtValidMove(p); });
  payload.processingFinished.Add(this, [this](MovePayload& p) { AtProcessingFinished(p); });
}

void NewGameButtonManager::AtValidMove(MovePayload& payload) {
  // Hints are payloads too; one that proposes a deck reset must not raise the count.
  if (dynamic_cast<Hint::Hint*>(&payload) != nullptr) return;
  if (payload.moveCardType != MovePayload::Type::DrawDeckReset) return;
  // Undoing a reset takes it back: two resets and one undo leave 1, below the default limit of 2.
  deckResetCount += payload.moveCardSource == MovePayload::Source::Undo ? -1 : 1;
}

void NewGameButtonManager::AtProcessingFinished(MovePayload& payload) {
  if (!payload.isValid || !payload.IsCardMove() || myBoard == nullptr) return;
  if (deckResetCount >= enableNewGameButtonResetTimes) Announce();
  const BoardState& state = *myBoard->boardController->boardState;
  if (state.GetDrawPileCardsCount() == 0 && state.GetDiscardPileCardsCount() == 0) Announce();
}

void NewGameButtonManager::Announce() {
  if (newGameEventSent) return;
  newGameEventSent = true;
  if (auto bus = boardBus_.lock()) bus->Publish(BoardChannel::EnableNewGameButton(true));
}

void NewGameButtonManager::Reset() {
  newGameEventSent = false;
  deckResetCount = 0;
}

void NewGameButtonManager::CustomRelease() {
  if (auto bus = boardBus_.lock()) bus->RemoveAllListeners(this);
  EventBus::Instance().RemoveAllListeners(this);
}

}  // namespace Quenfold::BoardV2
