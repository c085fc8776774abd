/*
 * Opens and closes a currency's info bubble with scale tweens and reports both on the event bus.
 * Taps pass through a throttle to TapAction, which toggles the bubble; losing the selection or a
 * blocker press closes it as well. The open flag changes as soon as a tween is started, not when
 * it ends, so a tap during an animation reverses it. Derived handlers add their work through the
 * two hooks, which run before the tween.
 */
#include "economy/shop/bubbles/currency_info_bubble_click_handler.h"

#include <utility>

#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"
#include "economy/shop_channel.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold {

CurrencyInfoBubbleClickHandler::~CurrencyInfoBubbleClickHandler() = default;

void CurrencyInfoBubbleClickHandler::Start() {
  QFBehaviour::Start();
  platform::Handle<CurrencyInfoBubbleClickHandler> self(this);
  eventTrigger = std::make_unique<ThrottleCallback>(
      [self] {
        if (CurrencyInfoBubbleClickHandler* handler = self.Get()) handler->TapAction();
      },
      "InfoBubbleClickHandler");
  eventTrigger->throttleTime = kTapThrottle;
  // A bubble that was opened before Start ran is left visible.
  if (platform::SceneObject* shown = bubble.Get(); shown != nullptr && !bubbleIsOpened) shown->SetActive(false);
}

void CurrencyInfoBubbleClickHandler::SetComponents(std::shared_ptr<QFIAP::ShopModel> model, bool infoButtonShown,
                                                   const QFBehaviour* other) {
  shopModel = std::move(model);
  otherModal = other;
  if (platform::SceneObject* button = infoButton.Get()) button->SetActive(infoButtonShown);
  // Without its button the handler never starts, so the bubble would stay out for good.
  if (platform::SceneObject* shown = bubble.Get(); shown != nullptr && !infoButtonShown) shown->SetActive(false);
}

void CurrencyInfoBubbleClickHandler::OnPointerClick(platform::PointerEventData&) {
  // The throttle exists only from Start on; earlier clicks are ignored.
  if (eventTrigger) eventTrigger->Trigger();
}

void CurrencyInfoBubbleClickHandler::OnDeselect(platform::BaseEventData&) {
  if (!bubbleIsOpened) return;
  // The first flag tells opening from closing, the second whether a tap on the button caused it;
  // here it was the lost selection.
  EventBus::Instance().Publish(TournamentChannel::ShopHelpBubbleClicked(false, false));
  Close();
}

void CurrencyInfoBubbleClickHandler::TapAction() {
  IEventBus& bus = EventBus::Instance();
  if (bubbleIsOpened) {
    bus.Publish(TournamentChannel::ShopHelpBubbleClicked(false, true));
    Close();
    return;
  }
  // Announced before Open, so listeners hear of the tap before the blocker press that Open sends.
  bus.Publish(TournamentChannel::ShopHelpBubbleClicked(true, true));
  bus.Publish(ShopChannel::CurrencyInfoBubbleOpened(shopModel, currencyName, otherModal));
  Open();
}

void CurrencyInfoBubbleClickHandler::Open() {
  if (tweensIdIn.empty()) return;
  // Stops a closing tween still under way; left running, it would shrink the bubble again and
  // deactivate it at its end.
  platform::Pause(tweensIdOut);
  OpeningInfoBubble();
  IEventBus& bus = EventBus::Instance();
  // Closes any other open bubble; this one listens only once its own tween is done.
  bus.Publish(ShopChannel::ShopBlockerPressed());
  if (platform::SceneObject* shown = bubble.Get()) {
    // Removes an earlier opening tween with this id, for instance one paused by Close, before the
    // scale starts again from zero.
    platform::Kill(tweensIdIn);
    shown->SetActive(true);
    shown->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    platform::Handle<CurrencyInfoBubbleClickHandler> self(this);
    platform::ScaleTo(shown->GetTransform(), 1.0f, tweenInDuration)
        .SetEase(platform::Ease::OutBack)
        .SetId(tweensIdIn)
        .OnPlay([] { EventBus::Instance().Publish(ShopChannel::BalanceInfoBubbleOpened(true)); })
        .OnComplete([self] {
          // Subscribing this late keeps the handler from closing itself on the blocker press it
          // published a moment ago.
          if (CurrencyInfoBubbleClickHandler* handler = self.Get()) {
            EventBus::Instance().AddListener<ShopChannel::ShopBlockerPressed>(handler, [handler](auto&) { handler->CloseInfoBubble(); });
          }
        });
  }
  bubbleIsOpened = true;
  if (platform::Image* icon = infoIcon.Get(); icon != nullptr && infoSpriteOpened) icon->SetSprite(infoSpriteOpened);
}

void CurrencyInfoBubbleClickHandler::Close() {
  // The flag makes a second close a no-op, so the closing hook runs once per opening.
  if (tweensIdOut.empty() || !bubbleIsOpened) return;
  platform::Pause(tweensIdIn);
  ClosingInfoBubble();
  if (platform::SceneObject* shown = bubble.Get()) {
    platform::Kill(tweensIdOut);
    platform::Handle<CurrencyInfoBubbleClickHandler> self(this);
    platform::Handle<platform::SceneObject> closing(shown);
    platform::ScaleTo(shown->GetTransform(), 0.0f, tweenOutDuration)
        .SetEase(platform::Ease::InQuad)
        .SetId(tweensIdOut)
        .OnPlay([self] {
          // The blocker subscription is needed only while the bubble is open; the next completed
          // opening makes it again.
          if (CurrencyInfoBubbleClickHandler* handler = self.Get()) {
            EventBus::Instance().RemoveListener<ShopChannel::ShopBlockerPressed>(handler, {});
          }
        })
        .OnComplete([closing] {
          // Relies on the bubble's handle and not the handler's, so the bubble is hidden and the
          // closing announced even if the handler has gone meanwhile.
          if (platform::SceneObject* done = closing.Get()) done->SetActive(false);
          EventBus::Instance().Publish(ShopChannel::BalanceInfoBubbleOpened(false));
        });
  }
  bubbleIsOpened = false;
  if (platform::Image* icon = infoIcon.Get(); icon != nullptr && infoSpriteClosed) icon->SetSprite(infoSpriteClosed);
}

void CurrencyInfoBubbleClickHandler::CloseInfoBubble() { Close(); }

void CurrencyInfoBubbleClickHandler::OnDestroy() {
  IEventBus& bus = EventBus::Instance();
  // No closing tween runs on destruction, so the closing is announced here; otherwise listeners
  // would go on believing the bubble is open.
  if (bubbleIsOpened) bus.Publish(ShopChannel::BalanceInfoBubbleOpened(false));
  bus.RemoveAllListeners(this);
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold
