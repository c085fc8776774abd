/*
 * Hooks a validity callback onto card moves of a started round and, when one reaches a foundation
 * by the user's own play, publishes a single notice on the board's bus.
 */
#include "round/tracking/tracking_events_manager.h"

#include "board/cards/pile.h"
#include "board/model/board_v2_channel.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"

namespace Quenfold::BoardV2::TrackingEvents {

void TrackingEventsManager::AttachListeners(MovePayload& payload) {
  if (firstCardSentToFoundation) return;
  if (!myBoard || !RoundPhases::IsStarted(myBoard->Phase()) || !payload.IsCardMove()) return;
  payload.validCallback.Add(this, [this](MovePayload& p) { AtValidMove(p); });
}

void TrackingEventsManager::AtValidMove(MovePayload& payload) {
  // Tested again because several payloads may have received the callback while the flag was still
  // false.
  if (firstCardSentToFoundation) return;
  if (!payload.destination || payload.destination->type != Pile::Type::Foundation) return;
  // Hint and auto-end moves leave the flag unset, so a later move by hand still counts.
  if (payload.moveCardSource == MovePayload::Source::Hint || payload.moveCardSource == MovePayload::Source::AutoEnd) {
    return;
  }
  firstCardSentToFoundation = true;
  if (myBoard && myBoard->myBus) myBoard->myBus->Publish(BoardV2Channel::FirstCardSentToFoundation());
}

}  // namespace Quenfold::BoardV2::TrackingEvents
