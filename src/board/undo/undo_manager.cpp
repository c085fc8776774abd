/*
 * Keeps the undo history in step with the payloads the board processes. AttachListeners hooks
 * three stages of a payload: validation records the move and opens the undo input, the end of
 * processing may throw the steps away, and the end of an undo's animation takes the last step
 * back. The lock on the Undo input is held under this object and is set whenever these steps leave
 * the history empty.
 */
#include "board/undo/undo_manager.h"

#include "board/aids/input_blocker.h"
#include "board/model/board_channel.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/undo/move_history.h"
#include "board/undo/move_history_channel.h"
#include "board/undo/undo_move_payload.h"
#include "core/bus/event_bus.h"
#include "round/game_channel.h"

namespace Quenfold::BoardV2::Undo {

using Type = MovePayload::Type;
using Source = MovePayload::Source;

UndoManager::UndoManager(SolitaireBoardModel* board) : SolitaireBoardComponent(board) {
  // The undo button starts disabled until a move is recorded.
  LockUndo();
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<MoveHistoryChannel::MoveFromHistoryFailed>(this, [this](auto&) { LockUndo(); });
  // A history that already has steps when the game starts keeps its undo; only an empty or absent
  // one locks it.
  bus.AddListener<GameChannel::StartGame>(this, [this](auto&) {
    MoveHistory* history = History();
    if (!history || history->Count() == 0) LockUndo();
  });
}

UndoManager::~UndoManager() = default;

bool UndoManager::IsRecordedForUndo(const MovePayload& payload) {
  switch (payload.moveCardType) {
    case Type::PileToPile:
    case Type::Magic:
    case Type::FreeMagic:
    case Type::FaceUp:
    case Type::FaceDown:
    case Type::DrawDeckReset:
    case Type::DragEnd:
    case Type::CardTap:
    case Type::LightCardGrow:
    case Type::BatteryRefill:
    case Type::TreasureHuntCardGrow: return true;
    default: return false;
  }
}

MoveHistory* UndoManager::History() const {
  return myBoard && myBoard->managers ? myBoard->managers->GetComponent<MoveHistory>() : nullptr;
}

bool UndoManager::IsDragging() const { return myBoard && myBoard->IsDragging(); }

void UndoManager::LockUndo() {
  if (myBoard && myBoard->managers) {
    if (auto* blocker = myBoard->managers->GetComponent<InputBlocker>()) {
      blocker->LockItem(InputBlocker::BlockedComponent::Undo, this);
    }
  }
}

void UndoManager::UnlockUndo() {
  if (myBoard && myBoard->managers) {
    if (auto* blocker = myBoard->managers->GetComponent<InputBlocker>()) {
      blocker->UnlockItem(InputBlocker::BlockedComponent::Undo, this);
    }
  }
}

void UndoManager::AttachListeners(MovePayload& payload) {
  // This tests the source, not the type. A payload of type Undo with another source still gets its
  // listeners, and AtAnimationFinished needs them to complete the undo.
  if (payload.moveCardSource == Source::Undo) return;
  if (!myBoard || !RoundPhases::IsDealt(myBoard->Phase())) return;
  if (payload.moveCardSource == Source::Dealer || payload.moveCardSource == Source::PlayerHelper) return;
  payload.validCallback.Add(this, [this](MovePayload& p) { AtValidMove(p); });
  payload.processingFinished.Add(this, [this](MovePayload& p) { AtFinishedProcessing(p); });
  payload.animationFinished.Add(this, [this](MovePayload& p) { AtAnimationFinished(p); });
}

bool UndoManager::ValidateMove(MovePayload& payload) {
  if (payload.moveCardType != Type::Undo) return true;
  MoveHistory* history = History();
  if (!history || history->Count() == 0 || IsDragging()) return false;
  // Read while the move is still in the history, because AtAnimationFinished removes it later. The
  // count check above ensures there is a last move.
  if (auto* undo = dynamic_cast<UndoMovePayload*>(&payload)) undo->originalType = history->GetLastMoveType();
  return true;
}

bool UndoManager::CanUseUndo() const {
  MoveHistory* history = History();
  return history && history->Count() > 0 && !IsDragging();
}

void UndoManager::AtValidMove(MovePayload& payload) {
  // Hint payloads are never recorded, even when their type is one the history accepts.
  if (payload.moveCardSource == Source::Hint || !IsRecordedForUndo(payload)) return;
  MoveHistory* history = History();
  if (!history) return;
  history->Add(payload);
  UnlockUndo();
}

void UndoManager::AtFinishedProcessing(MovePayload& /*payload*/) {
  MoveHistory* history = History();
  if (!history || history->Count() == 0 || !myBoard) return;
  // The move is looked at first: the module's flags are looked up and read only for a move home.
  const bool throwAway = history->IsLastHistoryMoveMagic() ||
                         (history->IsLastHistoryMoveToFoundation() && myBoard->OneWayFoundationsEnabled() &&
                          myBoard->ResetUndoHistoryAtFoundationMove());
  if (!throwAway) return;
  // All steps go, not just the last: magic after five ordinary moves leaves nothing to undo, so
  // the input is locked as well.
  history->Clear();
  LockUndo();
}

void UndoManager::AtAnimationFinished(MovePayload& payload) {
  // An undo that was refused must not use up a step, hence the isValid test.
  if (payload.moveCardType != Type::Undo || !payload.isValid) return;
  MoveHistory* history = History();
  if (!history || !myBoard) return;
  history->UndoLastMove();
  // Undoing the only remaining step takes the count from 1 to 0 and locks the input. The event
  // goes out afterwards, so its listeners see the shortened history.
  if (history->Count() == 0) LockUndo();
  if (myBoard->myBus) myBoard->myBus->Publish(BoardChannel::UndoActionEventValid());
}

// The bus listeners capture this object, so they must be removed before it is destroyed.
void UndoManager::CustomRelease() { EventBus::Instance().RemoveAllListeners(this); }

}  // namespace Quenfold::BoardV2::Undo
