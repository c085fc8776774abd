/*
 * Opens and closes a help bubble from two inputs. Taps pass through a throttle to AtTouch, which
 * picks the direction from bubbleIsOpened, while losing the selection closes the bubble directly.
 * Either way the event is published before the tweens start, and the two Play methods then update
 * the flag and the close button. Start must run first, as it finds that button and creates the
 * throttle.
 */
#include "ui/screens/info_bubble_click_handler.h"

#include <utility>

#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"
#include "economy/shop_channel.h"
#include "navigation/core/modal_close_button.h"
#include "navigation/core/modal_view_model.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_system.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold {
namespace {

void EnableCloseButton(platform::SceneObject* closeButton, bool enabled) {
  if (closeButton == nullptr) return;
  if (auto* button = closeButton->GetComponent<Modals::ModalCloseButton>()) button->SetEnabled(enabled);
}

}  // namespace

// Defined here, where ThrottleCallback is a complete type; the header only declares it, and the
// unique_ptr member needs the full type to destroy it.
InfoBubbleClickHandler::InfoBubbleClickHandler() = default;
InfoBubbleClickHandler::~InfoBubbleClickHandler() = default;

void InfoBubbleClickHandler::Start() {
  // The close button of the modal frame the shop is shown in.
  closeButton = platform::Engine::Current().FindObject(Modals::ModalViewModel::kCloseButtonName);
  eventTrigger = std::make_unique<ThrottleCallback>([this] { AtTouch(); }, kThrottleName);
  eventTrigger->throttleTime = kThrottleTime;
}

void InfoBubbleClickHandler::OnPointerClick(platform::PointerEventData&) {
  // A click that comes before Start finds no throttle and is ignored.
  if (eventTrigger) eventTrigger->Trigger();
}

void InfoBubbleClickHandler::AtTouch() {
  IEventBus& bus = EventBus::Instance();
  if (bubbleIsOpened) {
    bus.Publish(TournamentChannel::ShopHelpBubbleClicked(false, true));
    PlayOutAnimations();
    return;
  }
  bus.Publish(TournamentChannel::ShopHelpBubbleClicked(true, true));
  bus.Publish(ShopChannel::ShopHelpBubbleOpened(shopModel));
  PlayInAnimations();
}

void InfoBubbleClickHandler::OnDeselect(platform::BaseEventData&) {
  // Losing the selection while the bubble is closed must not publish a close event or replay the
  // tweens.
  if (!bubbleIsOpened) return;
  EventBus::Instance().Publish(TournamentChannel::ShopHelpBubbleClicked(false, false));
  PlayOutAnimations();
}

void InfoBubbleClickHandler::PlayInAnimations() {
  platform::TweenSystem::Current().Restart(kInAnimation, true);
  bubbleIsOpened = true;
  EnableCloseButton(closeButton.Get(), false);
}

void InfoBubbleClickHandler::PlayOutAnimations() {
  for (platform::Tween tween : platform::TweenSystem::Current().Find(kOutAnimation)) {
    tween.Restart(true);
    // The close button comes back once the bubble is out of the way, even if this handler is gone.
    tween.OnComplete([button = closeButton] { EnableCloseButton(button.Get(), true); });
  }
  // Cleared at once, while the close button waits for a tween to complete.
  bubbleIsOpened = false;
}

}  // namespace Quenfold
