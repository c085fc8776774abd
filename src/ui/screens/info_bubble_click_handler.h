#pragma once

#include <memory>

#include "platform/input/event_handlers.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class ThrottleCallback;

namespace QFIAP {
class ShopModel;
}

// A shop's help bubble: a tap opens it (its "INFO_BUBBLE_IN" tweens) or closes it
// ("INFO_BUBBLE_OUT"), and it closes when the player selects something else. While it is open
// the modal's close button is off, so the first tap beside it closes the bubble, not the shop.
// Taps closer than half a second of game time are dropped.
class InfoBubbleClickHandler : public platform::Component,
                               public platform::IPointerClickHandler,
                               public platform::IDeselectHandler {
 public:
  static constexpr const char* kThrottleName = "InfoBubbleClickHandler";
  static constexpr const char* kInAnimation = "INFO_BUBBLE_IN";
  static constexpr const char* kOutAnimation = "INFO_BUBBLE_OUT";
  static constexpr float kThrottleTime = 0.5f;

  InfoBubbleClickHandler();
  ~InfoBubbleClickHandler() override;

  void SetParentShop(std::shared_ptr<QFIAP::ShopModel> shop) { shopModel = std::move(shop); }

  void OnPointerClick(platform::PointerEventData& eventData) override;
  void OnDeselect(platform::BaseEventData& eventData) override;

  bool bubbleIsOpened = false;
  std::unique_ptr<ThrottleCallback> eventTrigger;
  platform::Handle<platform::SceneObject> closeButton;
  std::shared_ptr<QFIAP::ShopModel> shopModel;

 protected:
  void Start() override;

 private:
  void AtTouch();
  void PlayInAnimations();
  void PlayOutAnimations();
};

}  // namespace Quenfold
