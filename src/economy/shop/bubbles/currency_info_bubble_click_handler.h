#pragma once

#include <memory>
#include <string>

#include "core/base/qf_behaviour.h"
#include "core/time/throttle_callback.h"
#include "economy/currency.h"
#include "economy/views/info_bubble_target.h"
#include "platform/input/event_handlers.h"
#include "platform/scene/handle.h"
#include "platform/ui/sprite.h"

namespace platform {
class Image;
class SceneObject;
}  // namespace platform

namespace Quenfold {

namespace QFIAP {
class ShopModel;
}

// The info button of a balance counter: a tap opens a bubble that explains the currency, another
// tap, a tap on the shop's blocker or another bubble opening closes it.
class CurrencyInfoBubbleClickHandler : public QFBehaviour,
                                       public platform::IPointerClickHandler,
                                       public platform::IDeselectHandler,
                                       public InfoBubbleTarget {
 public:
  static constexpr float kTapThrottle = 0.5f;

  ~CurrencyInfoBubbleClickHandler() override;

  void SetComponents(std::shared_ptr<QFIAP::ShopModel> shopModel, bool infoButtonShown, const QFBehaviour* otherModal) override;
  void OnPointerClick(platform::PointerEventData& eventData) override;
  void OnDeselect(platform::BaseEventData& eventData) override;
  virtual void CloseInfoBubble();
  bool IsOpened() const { return bubbleIsOpened; }

  platform::Handle<platform::SceneObject> infoButton;
  platform::Handle<platform::Image> infoIcon;
  platform::SpriteRef infoSpriteOpened;
  platform::SpriteRef infoSpriteClosed;
  // The bubble the opening and closing tweens scale; they carry these ids.
  platform::Handle<platform::SceneObject> bubble;
  std::string tweensIdIn;
  std::string tweensIdOut;
  float tweenInDuration = 0.25f;
  float tweenOutDuration = 0.15f;
  CurrencyName currencyName = CurrencyName::None;

 protected:
  void Start() override;
  void OnDestroy() override;
  virtual void OpeningInfoBubble() {}
  virtual void ClosingInfoBubble() {}
  void Open();
  void Close();

  bool bubbleIsOpened = false;
  std::shared_ptr<QFIAP::ShopModel> shopModel;
  const QFBehaviour* otherModal = nullptr;

 private:
  void TapAction();

  std::unique_ptr<ThrottleCallback> eventTrigger;
};

}  // namespace Quenfold
