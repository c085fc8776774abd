/*
 * Keeps the undo history in step with the board bus: a move about to happen is stored as an
 * UndoData, and an undo request pops the newest one and passes it to Carry, which publishes the
 * opposite move marked UNDO. That mark keeps the undo itself from being recorded. isBusy refuses
 * further requests while Carry's cards are in flight, and an optional usage cap can refuse them as
 * well. Pause, resume and stop arrive on the global bus and switch the board listeners off and on.
 */
#include "classic_board/undo/undo_manager.h"

#include <algorithm>
#include <exception>

#include "board/model/board_channel_classic.h"
#include "classic_board/model/i_card_rules.h"
#include "classic_board/solitaire_board_model.h"
#include "classic_board/undo/limited_usage_model.h"
#include "classic_board/undo/undo_history.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "round/game_channel.h"
#include "round/players/player.h"

namespace Quenfold::UndoPowerUp {

using Source = BoardChannel::MoveCardSource;
using BeforeAction = BoardChannel::MoveCardsFromPileToPileBeforeBoardAction;

namespace {
const char* Flag(bool value) { return value ? "True" : "False"; }
}  // namespace

UndoManager::UndoManager(Player* owner, RAVazuruzud::SolitaireBoardModel* board,
                         std::shared_ptr<LimitedUsageModel> cap)
    : player(owner), boardModel(board), undoHistory(std::make_unique<UndoHistory>()), limitedUsages(std::move(cap)) {
  Listen();
  ListenToRound();
  ResetHistoryForUndo();
  reservedMovingPileFlat = boardModel != nullptr ? boardModel->GetFirstFreeMovingPile(true) : nullptr;
  // A constructor that throws never reaches ~UndoManager, so the listeners, which capture this,
  // are removed before the exception leaves.
  if (reservedMovingPileFlat == nullptr) {
    RemoveListenersFromAllBuses();
    throw Exception(kNoMovingPile);
  }
  reservedMovingPileFlat->SetReserved(std::string(kReservedTag));
}

UndoManager::~UndoManager() = default;

void UndoManager::Listen() {
  IEventBus& bus = *boardModel->myBus;
  bus.AddListener<BoardChannel::UndoActionEvent>(this, [this](BoardChannel::UndoActionEvent& e) {
    // All the refusals come before the record is popped, so an ignored request leaves the history
    // as it was.
    if (!isEnabled || isBusy || boardModel->IsBoardBusyWithAnimation()) {
      Logger::Warn(std::string("Ignored undo touch because isEnabled:") + Flag(isEnabled) + " isBusy " +
                   Flag(isBusy) + " IsBoardBusyWithAnimation" + Flag(boardModel->IsBoardBusyWithAnimation()));
      return;
    }
    if (boardModel->powerupBlockers >= 1) {
      Logger::Warn("Ignored undo touch because powerupBlockers");
      return;
    }
    if (boardModel->autoWinRunning) {
      Logger::Info("Ignored magic touch because auto win is running");
      return;
    }
    if (limitedUsages && limitedUsages->IsDepleted()) {
      Logger::Warn("Try to use undo but limitedUsages is deplated");
      return;
    }
    // From here the record is out of the history. If its animation fails, Carry's callback has to
    // put it back.
    std::optional<UndoData> newest = undoHistory->GetNextAvailableUndoMove();
    if (!newest) {
      Logger::Warn("Ignored undo touch because NO HasAvailableMoves");
      ResetHistoryForUndo();
      return;
    }
    Carry(*newest, e.payIfLimited);
  });
  // Only the button goes off; the recorded moves stay, and the next recorded move can switch it on
  // again.
  bus.AddListener<BoardChannel::SendToFoundationAnimationStarted>(this, [this](auto&) { TurnButton(false); });
  bus.AddListener<BeforeAction>(this, [this](BeforeAction& e) {
    // Dealing and rolled-back moves are not the player's moves, so they leave no record.
    if (!boardModel->dealWasDone || e.isRollback) return;
    // Asked before the UNDO check, so a move that the rules say clears the history does so
    // whatever its source.
    if (boardModel->cardRules && boardModel->cardRules->MoveShouldResetHistory(e)) {
      ResetHistoryForUndo();
      return;
    }
    // Storing an undo as a new move would make the next undo repeat the original move. The popped
    // record is already gone, so the button follows what is left.
    if (e.moveCardSource == Source::UNDO) {
      boardModel->myBus->Publish(BoardChannel::UndoButtonChangeState(undoHistory->HasAvailableMoves()));
      return;
    }
    // Lifting cards onto a moving pile is only the start of a drag. The drop is recorded instead,
    // with the original pile as its source, and a drop back onto the same pile changes nothing.
    if (e.fromPile == e.toPile || (e.toPile != nullptr && e.toPile->IsMovingPile())) return;
    undoHistory->AddMoveToUndoHistory(UndoData(e));
    TurnButton(true);
  });
}

// Kept while paused, or a pause could never be resumed.
void UndoManager::ListenToRound() {
  IEventBus& master = EventBus::Instance();
  master.AddListener<GameChannel::PauseGame>(this, [this](auto&) { Disable(); });
  master.AddListener<GameChannel::ResumeGame>(this, [this](auto&) { Enable(); });
  // Disable comes before the cap is released, because a null cap means unlimited undos. An
  // exception is logged here and does not reach the code that published the event.
  master.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) {
    try {
      Disable();
      limitedUsages.reset();
      RemoveListenersFromAllBuses();
    } catch (const std::exception& e) {
      Logger::Exception(e);
    }
  });
}

void UndoManager::ResetHistoryForUndo() {
  Logger::Info("ResetHistoryForUndo");
  undoHistory->ResetUndoHistory();
  TurnButton(false);
}

bool UndoManager::HasAvailableMoves() const { return undoHistory->HasAvailableMoves(); }

void UndoManager::Enable() {
  // isEnabled starts true to match the Listen call in the constructor. The check keeps a repeated
  // resume from running Listen again on top of the listeners already there.
  if (isEnabled) return;
  isEnabled = true;
  Listen();
}

void UndoManager::Disable() {
  if (!isEnabled) return;
  isEnabled = false;
  // This also takes off the recording listener, so moves made while disabled do not enter the
  // history. The listeners on the global bus remain, which lets ResumeGame call Enable.
  boardModel->myBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

void UndoManager::SetTouchInputLocked(bool locked) {
  platform::SceneObject* layer = platform::Engine::Current().FindObject("TouchInputLayer");
  // The flag is passed straight on as the image's enabled state, so locking switches the image on.
  // Without the layer or its image the call does nothing.
  if (layer == nullptr) return;
  if (auto* image = layer->GetComponent<platform::Image>()) {
    Logger::Info(std::string("unlock input ") + Flag(locked));
    image->SetEnabled(locked);
  }
}

void UndoManager::AtDeckReset() {
  undoHistory->AddMoveToUndoHistory(UndoData(boardModel->pileDiscard, boardModel->pileDraw, boardModel->pileDraw->cards));
  TurnButton(true);
}

void UndoManager::Pay() {
  if (!limitedUsages) return;
  limitedUsages->Use();
  // An emptied cap turns the button off even when recorded moves remain.
  if (limitedUsages->IsDepleted()) TurnButton(false);
}

void UndoManager::TurnButton(bool on) {
  // Only switching on is held back by an empty cap; switching off is always published.
  if (on && limitedUsages && limitedUsages->IsDepleted()) return;
  boardModel->myBus->Publish(BoardChannel::UndoButtonChangeState(on));
}

void UndoManager::Carry(const UndoData& d, bool payIfLimited) {
  IEventBus& bus = *boardModel->myBus;
  isBusy = true;
  CardPileModel* draw = boardModel->pileDraw;
  if (d.originalDestination == draw) {
    // A deck reset: the draw pile goes back onto the discard pile in its former order, face up.
    std::reverse(draw->cards.begin(), draw->cards.end());
    for (RAVazuruzud::Card* card : draw->cards) card->TurnFaceUp(false);
    if (boardModel->moveWithAnimations) {
      BoardChannel::MoveCardsFromPileToPileWithAnimation move(draw->cards, draw, d.originalSource, Source::UNDO, false);
      move.useReservedMovingPile = boardModel->deckResetMovingPile;
      bus.Publish(move);
    } else {
      bus.Publish(BoardChannel::MoveCardsFromPileToPile(draw->cards, draw, d.originalSource, Source::UNDO, false,
                                                        false, false));
    }
    bus.Publish(BoardChannel::UndoDeckReset());
    isBusy = false;
    return;
  }
  // Must happen before the cards return, while the uncovered card is still on top. In a column of
  // a face-down 5 under a 9, moving the 9 lets the 5 be turned up; the undo turns the 5 down first
  // and then puts the 9 back on it.
  if (d.shouldTurnLastCardDownOnDestination && d.originalSource != draw && d.originalSource->GetLastCard() != nullptr)
    d.originalSource->GetLastCard()->TurnFaceDown();
  if (!boardModel->moveWithAnimations) {
    bus.Publish(BoardChannel::UndoActionEventValid());
    bus.Publish(BoardChannel::MoveCardsFromPileToPile(d.movedCards, d.originalDestination, d.originalSource,
                                                      Source::UNDO, false, false, false));
    // The cap counts on this path too, or an unanimated board would undo without limit.
    if (payIfLimited) Pay();
    isBusy = false;
    return;
  }
  // The record is captured by value because the popped one is gone by the time a later callback
  // runs. On this path isBusy is cleared only in here, so the animation must report failure as
  // well as success or further undos stay refused.
  auto done = [this, d, payIfLimited](bool success) {
    CardPileModel* drawPile = boardModel->pileDraw;
    if (success) {
      boardModel->myBus->Publish(BoardChannel::UndoActionEventValid());
      if (d.originalSource == drawPile && !d.movedCards.empty()) d.movedCards.front()->TurnFaceDown();
      if (payIfLimited) Pay();
    } else {
      // A failed flight leaves the cards where they were, so the early flip is reversed, no use is
      // paid, and the record goes back to the end of the history for another try.
      if (d.originalSource == drawPile) {
        if (drawPile->GetLastCard() != nullptr) drawPile->GetLastCard()->TurnFaceDown();
      } else if (d.shouldTurnLastCardDownOnDestination && d.originalSource->GetLastCard() != nullptr) {
        d.originalSource->GetLastCard()->TurnFaceUp(false);
      }
      undoHistory->AddMoveToUndoHistory(d);
      TurnButton(true);
    }
    isBusy = false;
  };
  bus.Publish(BoardChannel::MoveCardsFromPileToPileWithAnimation(d.movedCards, d.originalDestination, d.originalSource,
                                                                 Source::UNDO, std::move(done), false));
}

std::string UndoManager::ToString() const {
  return std::string("UndoManager enabled = ") + Flag(isEnabled) + " for player " +
         (player != nullptr ? player->ToString() : "null") + " has " +
         std::to_string(undoHistory->GetAvailableMovesCount()) + " available undo moves";
}

}  // namespace Quenfold::UndoPowerUp
