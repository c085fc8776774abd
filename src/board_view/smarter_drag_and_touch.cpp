#include "board_view/smarter_drag_and_touch.h"

#include <cmath>
#include <typeinfo>

#include "board/cards/board_state.h"
#include "board/cards/card.h"
#include "board/model/board_controller.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/card_view.h"
#include "board_view/solitaire_board_view.h"
#include "core/util/logger.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Quenfold {

float SmarterDragAndTouch::Now() const {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  return engine ? engine->GetTime().TimeSinceStart() : 0.0f;
}

void SmarterDragAndTouch::OnPointerDown(platform::PointerEventData&) { touchTriggered = false; }

void SmarterDragAndTouch::OnPointerClick(platform::PointerEventData& eventData) {
  if (isInDrag_ || touchTriggered) return;
  touchTriggered = true;
  delta = {};
  AtTouch(eventData);
}

void SmarterDragAndTouch::OnPointerClick() {
  platform::PointerEventData empty;
  OnPointerClick(empty);
}

void SmarterDragAndTouch::OnBeginDrag(platform::PointerEventData&) {
  delta = {};
  if (isInDrag_) {
    // The end of the last drag never came: finish it, and go on with this one as a drag.
    platform::PointerEventData empty;
    AtEndDrag(empty);
    return;
  }
  dragAsTouchTime = Now() + dragTimeThreshold;
}

void SmarterDragAndTouch::OnDrag(platform::PointerEventData& eventData) {
  delta.x += eventData.delta.x;
  delta.y += eventData.delta.y;
  const bool waiting = std::fabs(delta.x) < dragDistanceThreshold && std::fabs(delta.y) < dragDistanceThreshold &&
                       Now() <= dragAsTouchTime;
  if (waiting) return;
  if (!isInDrag_) {
    AtBeginDrag(eventData);
    isInDrag_ = true;
  }
  AtDrag(eventData);
}

void SmarterDragAndTouch::OnEndDrag(platform::PointerEventData& eventData) {
  if (isInDrag_) {
    AtEndDrag(eventData);
  } else if (!touchTriggered) {
    touchTriggered = true;
    AtTouch(eventData);
  }
  isInDrag_ = false;
}

void SmarterDragAndTouch::OnApplicationPause(bool paused) {
  if (!paused || !isInDrag_) return;
  platform::PointerEventData empty;
  OnEndDrag(empty);
}

namespace {
void Unimplemented(const SmarterDragAndTouch& input, const char* what) {
  Logger::Warn(std::string(typeid(input).name()) + " does not implement SmarterDragAndTouch." + what);
}
}  // namespace

void SmarterDragAndTouch::AtTouch(platform::PointerEventData&) { Unimplemented(*this, "AtTouch"); }
void SmarterDragAndTouch::AtBeginDrag(platform::PointerEventData&) { Unimplemented(*this, "AtBeginDrag"); }
void SmarterDragAndTouch::AtDrag(platform::PointerEventData&) { Unimplemented(*this, "AtDrag"); }
void SmarterDragAndTouch::AtEndDrag(platform::PointerEventData&) { Unimplemented(*this, "AtEndDrag"); }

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
  // Screen points per local unit where the card moves: the canvas's scale, the scaled holder's on
  // a tall screen and the board's own when it is scaled to fit, all at once.
  platform::SceneObject* parent = GetSceneObject()->Parent();
  scale = parent ? parent->GetTransform().LossyScale().x : 1.0f;
  if (!(scale > 0.0f)) scale = 1.0f;
  // Catch up with the movement made while the drag waited; the movement that began the drag is
  // the first the drag itself follows, so it is not counted twice.
  MoveBy({delta.x - eventData.delta.x, delta.y - eventData.delta.y});
}

void CardViewInput::AtDrag(platform::PointerEventData& eventData) {
  if (!inputEnabled || !isDragValid) return;
  MoveBy(eventData.delta);
}

void CardViewInput::AtEndDrag(platform::PointerEventData&) {
  if (!View() || !cardView->myCard) return;
  if (isDragValid) {
    // An accepted drag always gets its end, whatever happened to the input meanwhile, so that
    // its run comes down from the animation layer and its pile is let go.
    isDragValid = false;
    Send(MovePayload::EndDrag(cardView->myCard));
    return;
  }
  if (!inputEnabled) return;
  SolitaireBoardModel* board = cardView->myCard->myBoard;
  if (board && board->boardController && board->boardController->boardState &&
      board->boardController->boardState->CardInDrawPile(cardView->myCard.get())) {
    Send(MovePayload::CardTap(cardView->myCard));
  }
}

void CardViewInput::MoveBy(platform::Vector2 screenDelta) {
  platform::Transform& transform = GetSceneObject()->GetTransform();
  platform::Vector3 position = transform.LocalPosition();
  position.x += screenDelta.x / scale;
  position.y += screenDelta.y / scale;
  transform.SetLocalPosition(position);
}

}  // namespace BoardV2
}  // namespace Quenfold
