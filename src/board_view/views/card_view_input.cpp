#include "board_view/views/card_view_input.h"

#include "board/cards/board_state.h"
#include "board/cards/card.h"
#include "board/model/board_controller.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/views/board_view_component.h"
#include "board_view/views/card_view.h"
#include "board_view/views/solitaire_board_view.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {
namespace BoardV2 {

void CardViewInput::Start() { View(); }

CardView* CardViewInput::View() {
  if (!cardView) cardView = GetSceneObject()->GetComponent<CardView>();
  return cardView;
}

bool CardViewInput::Send(MovePayload* payload) {
  CardView* view = View();
  SolitaireBoardModel* board = view && view->myCard ? view->myCard->myBoard : nullptr;
  if (!board || !payload) {
    if (payload) payload->Release();
    return false;
  }
  return board->ProcessMovePayload(*payload);
}

void CardViewInput::AtTouch(platform::PointerEventData&) {
  if (!inputEnabled || !View() || !cardView->myCard) return;
  Send(MovePayload::CardTap(cardView->myCard));
}

void CardViewInput::AtBeginDrag(platform::PointerEventData& eventData) {
  if (!inputEnabled || !View() || !cardView->myCard) return;
  isDragValid = Send(MovePayload::BeginDrag(cardView->myCard));
  if (!isDragValid) return;
  // The card has not moved since the press (the drag start keeps it where it is on screen), so it
  // stays at the press's offset: the movement made while the drag waited, and before the toolkit
  // called it a drag, is caught up at once and counted once.
  const platform::Vector3 at = GetSceneObject()->GetTransform().Position();
  grabOffset = {at.x - eventData.pressPosition.x, at.y - eventData.pressPosition.y};
  FollowPointer(eventData.position);
}

void CardViewInput::AtDrag(platform::PointerEventData& eventData) {
  if (!inputEnabled || !isDragValid) return;
  FollowPointer(eventData.position);
}

void CardViewInput::AtEndDrag(platform::PointerEventData&) {
  if (!View() || !cardView->myCard) return;
  if (isDragValid) {
    // An accepted drag always gets its end, whatever happened to the input meanwhile, so that
    // its run comes down from the animation layer and its pile is let go.
    isDragValid = false;
    MovePayload* drop = MovePayload::EndDrag(cardView->myCard);
    if (SolitaireBoardView* view = BoardViewOf(cardView->myCard->myBoard)) drop->dropPiles = view->DropPiles(*cardView);
    Send(drop);
    return;
  }
  if (!inputEnabled) return;
  SolitaireBoardModel* board = cardView->myCard->myBoard;
  if (board && board->boardController && board->boardController->boardState &&
      board->boardController->boardState->CardInDrawPile(cardView->myCard.get())) {
    Send(MovePayload::CardTap(cardView->myCard));
  }
}

void CardViewInput::FollowPointer(platform::Vector2 screenPoint) {
  platform::Transform& transform = GetSceneObject()->GetTransform();
  const platform::Vector3 at = transform.Position();
  transform.SetPosition({screenPoint.x + grabOffset.x, screenPoint.y + grabOffset.y, at.z});
}

}  // namespace BoardV2
}  // namespace Quenfold
