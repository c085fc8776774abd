/*
 * Turns taps and drags on a card into messages on its board's bus and passes on the outcome. A tap
 * goes through a throttle and a drag start goes straight on, but both end in SendTouch, whose
 * callback announces success or calls AtFailedMove. Drag moves and the drag end are published with
 * a pointer to the event, and the end reads its result back from the message. The board's bus must
 * be set before a touch, since SendTouch raises without it, while the later drag steps just do
 * nothing.
 */
#include "classic_board/views/classic_card_view_input.h"

#include <string>

#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/model/i_card_rules.h"
#include "classic_board/solitaire_board_model.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/solitaire_board_klondike_vm.h"
#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/scene/scene_object.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold::RAVazuruzud {
namespace {

std::string Name(const CardViewModel* view) {
  return view != nullptr && view->GetCard() != nullptr ? view->GetCard()->ToString() : std::string("no card");
}

}  // namespace

// The throttled callbacks take no arguments, so the pointer data waits in members until they run.
CardViewInput::CardViewInput() {
  clickEvent = std::make_unique<ThrottleCallback>(
      [this] {
        QFPointerEventData pointer(clickEventPointerData);
        SendTouch(false, &pointer);
      },
      "CardViewInput");
  clickEvent->throttleTime = kThrottleSeconds;
  discardEvent = std::make_unique<ThrottleCallback>(
      [this] {
        // The tutorial switch is read when the callback fires, so turning it off stops a discard
        // tap that was already triggered.
        if (!CanDragAndTouchDuringTutorial() || !solitaireBoardBus) return;
        BoardChannel::TouchCardDiscarded discarded;
        discarded.touchedCard = View();
        solitaireBoardBus->Publish(discarded);
      },
      "CardViewInput");
  discardEvent->throttleTime = kThrottleSeconds;
}

CardViewInput::~CardViewInput() = default;

void CardViewInput::Start() { View(); }

// Looked up on first use and then kept, so it also works when called before Start.
CardViewModel* CardViewInput::View() {
  if (cardViewModel == nullptr) cardViewModel = GetSceneObject()->GetComponent<CardViewModel>();
  return cardViewModel;
}

void CardViewInput::SetCanDragAndTouchDuringTutorial(bool value) {
  if (CardViewModel* view = View()) view->canDragAndTouchDuringTutorial = value;
}

bool CardViewInput::CanDragAndTouchDuringTutorial() {
  CardViewModel* view = View();
  return view != nullptr && view->canDragAndTouchDuringTutorial;
}

bool CardViewInput::CanTouch() {
  CardViewModel* view = View();
  Card* card = view != nullptr ? view->GetCard() : nullptr;
  SolitaireBoardModel* board = boardViewModel != nullptr ? boardViewModel->getModel() : nullptr;
  if (card == nullptr) return false;
  if (board != nullptr) {
    // A card that is in no pile skips the rules check and is judged by the transit mark and the
    // tutorial switch.
    if (CardPileModel* pile = board->GetPileForCard(card)) {
      if (!board->cardRules->CardCanBeMovedFrom(card, pile) || pile->IsMovingPile()) {
        Log("refused touch of " + Name(view));
        return false;
      }
    }
  }
  if (card->hasViewInTransit) return false;
  return CanDragAndTouchDuringTutorial();
}

bool CardViewInput::CanDrag() {
  CardViewModel* view = View();
  Card* card = view != nullptr ? view->GetCard() : nullptr;
  SolitaireBoardModel* board = boardViewModel != nullptr ? boardViewModel->getModel() : nullptr;
  if (card == nullptr) return false;
  if (board != nullptr) {
    CardPileModel* pile = board->GetPileForCard(card);
    if (pile != nullptr && !board->cardRules->CardCanBeMovedFrom(card, pile)) return false;
  }
  // Unlike a tap, a drag also needs the board's canDrag, so a board can accept taps while refusing
  // drags.
  if (card->hasViewInTransit || (board != nullptr && !board->canDrag)) return false;
  return CanDragAndTouchDuringTutorial();
}

void CardViewInput::AtTouch(QFPointerEventData& eventData) {
  // A copy is stored before the trigger, because the callback reads the member and not the
  // caller's event.
  clickEventPointerData = *eventData.originalEvent;
  clickEvent->Trigger();
}

void CardViewInput::AtTouchDiscarded(QFPointerEventData& eventData) {
  discardEventPointerData = *eventData.originalEvent;
  discardEvent->Trigger();
}

void CardViewInput::AtBeginDrag(QFPointerEventData& eventData) { SendTouch(true, &eventData); }

void CardViewInput::AtDrag(QFPointerEventData& eventData) {
  if (!solitaireBoardBus) return;
  BoardChannel::MovingPileDrag drag;
  drag.e = &eventData;
  solitaireBoardBus->Publish(drag);
}

bool CardViewInput::AtEndDrag(QFPointerEventData& eventData, bool isShortSwipe) {
  if (!solitaireBoardBus) return false;
  BoardChannel::MovingPileEndDrag end;
  end.e = &eventData;
  end.cardViewModel = View();
  end.isShortSwipe = isShortSwipe;
  solitaireBoardBus->Publish(end);
  // The listener writes its verdict into the message during Publish. False means that no move was
  // made, which is also the answer without a bus.
  return end.destinationWasValidAndMoveWasMade;
}

void CardViewInput::EndDragNow() {
  // An empty event stands in for the missing pointer, so a drag stopped by code takes the same
  // path as one the player ends.
  platform::PointerEventData blank;
  OnEndDrag(blank);
}

void CardViewInput::SendTouch(bool isStartDrag, QFPointerEventData* pointer) {
  if (!solitaireBoardBus) throw Exception("CVI on touch but no solitaireBoardBus");
  CardViewModel* view = View();
  Log(std::string(isStartDrag ? "drag start " : "touch ") + Name(view));
  BoardChannel::TouchCard touch;
  touch.touchedCard = view;
  touch.isStartDrag = isStartDrag;
  touch.pointerData = pointer;
  // The callback holds its own share of the bus, so success can still be published if the member
  // has been changed by then.
  std::shared_ptr<IEventBus> bus = solitaireBoardBus;
  touch.callback = [this, bus, view](bool success) {
    Log(std::string(success ? "touch succeeded " : "touch failed ") + Name(view));
    if (success) {
      BoardChannel::TouchCardSucceded succeeded;
      succeeded.cardViewModel = view;
      bus->Publish(succeeded);
    } else {
      AtFailedMove();
    }
  };
  bus->Publish(touch);
}

void CardViewInput::AtFailedMove() {
  CardViewModel* view = View();
  Card* card = view != nullptr ? view->GetCard() : nullptr;
  // A card with sendWrongMoveEvent off fails silently, with neither the shake nor the message. The
  // shake itself needs no bus.
  if (card == nullptr || !card->sendWrongMoveEvent) return;
  AnimationHelper::StartAllAnimationsInChildren(view->GetSceneObject(), "INVALID");
  if (!solitaireBoardBus) return;
  BoardChannel::TouchCardFailed failed;
  failed.cardViewModel = view;
  solitaireBoardBus->Publish(failed);
}

}  // namespace Quenfold::RAVazuruzud
