#pragma once

#include <memory>
#include <string>
#include <vector>

#include "crosspromo/views/ibanner_attacher.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

// An ad network's entry: places the slot object and leaves the content to the network's view.
class AdsBannerAttacher : public IBannerAttacher {
 public:
  static constexpr const char* kNotImplemented = "Not implemented yet";

  void Setup(platform::SceneObject* parentBannerGO, platform::SceneObject* slotGO, const std::string& slotName,
             std::vector<std::shared_ptr<Banner>> banners, const QFxPromo::PlacementZone* placementZone,
             std::shared_ptr<QFxPromoCallback> callbacks) override;
  void Show() override;
  void Hide() override;
  void Release() override;

  std::vector<std::shared_ptr<Banner>> banners;
  const QFxPromo::PlacementZone* placementZone = nullptr;
  std::shared_ptr<QFxPromoCallback> callbacks;
  platform::Handle<platform::SceneObject> parentBannerGO;
  platform::Handle<platform::SceneObject> slotGO;
  std::string slotName;

 protected:
  virtual void AttachView();
  virtual void CustomAttaches() {}
};

// Every ad interstitial and the rewarded video: the interstitial modal runs the ad.
class TypeInterstitialAdView : public AdsBannerAttacher {
 public:
  static constexpr const char* kNoModal = "TypeInterstitialAdView cannot find XPromoInterstitialModal component to set banners";

 protected:
  void CustomAttaches() override;
};

}  // namespace Quenfold
