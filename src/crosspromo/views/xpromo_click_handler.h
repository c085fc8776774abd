#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "core/base/qf_behaviour.h"
#include "crosspromo/xpromo/banner.h"
#include "platform/input/event_handlers.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

// A tap on a clickable part of a banner: reports the click, then closes the interstitial, starts
// the installed sibling app or opens its store page with a referral.
class XPromoClickHandler : public QFBehaviour, public platform::IPointerClickHandler {
 public:
  void OnPointerClick(platform::PointerEventData& eventData) override;
  virtual void XpromoClicked();
  // The escaped referral string of a tap on this part, with the target app's bundle id.
  std::string getReferral(const std::string& targetBundleId) const;
  // Off and forgetting its banner, until the object's next banner takes it again.
  void Retire();
  // A retired handler of exactly that class on the object, switched on, or a new one.
  template <class T>
  static T* Take(platform::SceneObject* target) {
    for (auto* handler : target->GetComponents<XPromoClickHandler>()) {
      if (!handler->Enabled() && typeid(*handler) == typeid(T)) {
        handler->SetEnabled(true);
        return static_cast<T*>(handler);
      }
    }
    return target->AddComponent<T>();
  }

  const QFxPromo::PlacementZone* placementZone = nullptr;
  std::shared_ptr<Banner> banner;
  std::shared_ptr<QFBannerVersion> version;
  std::shared_ptr<QFBannerVersionZone> zone;
  const ZoneTextPressed* zoneTextPressed = &ZoneTextPressed::NONE;
  std::shared_ptr<QFxPromoCallback> callbacks;
  bool hasAppInstalled = false;
};

// A part of a sale: a tap that does not close buys the sale's package.
class SaleClickHandler : public XPromoClickHandler {
 public:
  void XpromoClicked() override;
};

// The closing part of a banner outside an interstitial: empties the banner's slot.
class XPromoCloseButtonClickHandler : public XPromoClickHandler {
 public:
  void XpromoClicked() override;
};

}  // namespace Quenfold
