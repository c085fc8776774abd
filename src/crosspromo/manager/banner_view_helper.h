#pragma once

#include <memory>
#include <string>
#include <vector>

#include "crosspromo/views/ibanner_attacher.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

// Turns the entries chosen for a slot into a started view of the slot's type, with callbacks that
// report views, clicks, closes and failures as tracking events.
class BannerViewHelper {
 public:
  static constexpr const char* kNoParent = "BannerViewHelper show - parentBannerGO is null";
  static constexpr const char* kNoSlotObject = "BannerViewHelper show - slotGo is null";
  static constexpr const char* kUnknownType = "Unknown xpromo type - Show ";

  // None, logged, without a parent; a type without a view raises kUnknownType and its name.
  static std::unique_ptr<IBannerAttacher> Show(platform::SceneObject* parentBannerGO, const QFxPromo::Type& type,
                                               std::vector<std::shared_ptr<Banner>> banners,
                                               const std::string& slotName,
                                               const QFxPromo::PlacementZone* placementZone);
  // An empty object named after the slot, whose insertable fits that slot.
  static platform::SceneObject* CreateGameObject(const std::string& slotName);
  static std::shared_ptr<QFxPromoCallback> CreateCallbacks(const QFxPromo::PlacementZone* placementZone);
  static std::shared_ptr<QFxPromoCallback> CreateAdCallbacks(const QFxPromo::PlacementZone* placementZone);
  static std::shared_ptr<QFxPromoCallback> CreateButtonCallbacks(const QFxPromo::PlacementZone* placementZone);
  // The zone's bundle id, else its address; without a zone the banner's; else empty.
  static std::string GetTarget(const Banner* banner, const QFBannerVersion* version, const QFBannerVersionZone* zone);
};

}  // namespace Quenfold
