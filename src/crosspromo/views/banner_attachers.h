#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "crosspromo/views/banner_layout.h"
#include "crosspromo/views/ibanner_attacher.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

// Lays out campaign artwork: background colour and gradient, one background picture per banner
// and each version's zones, positioned in percent of the picture, with click handlers on what
// may be tapped. Everything it makes hangs under the slot object and goes back to the pool.
class BaseBannerAttacher : public IBannerAttacher {
 public:
  static constexpr const char* kFeatureSlug = "XpromoModalsAndBanners";
  static constexpr const char* kCommonSkin = "Common";
  static constexpr const char* kGroup = "XPromoBannerGroup";
  static constexpr const char* kColor = "XPromoBannerColor";
  static constexpr const char* kInterstitialBackground = "XPromoInterstitialBackground";
  static constexpr const char* kInterstitialContainer = "XPromoInterstitialBackgroundContainer";
  static constexpr const char* kFloatingBackground = "XPromoFloatingBannerBackground";
  static constexpr const char* kBannerBackground = "XPromoBannerBackground";
  static constexpr const char* kZone = "XPromoBannerZone";
  static constexpr const char* kButton = "XPromoBannerButton";
  static constexpr const char* kCloseButton = "XPromoBannerCloseButton";
  static constexpr const char* kText = "XPromoBannerText";
  static constexpr const char* kRibbonFeature = "TopRibbon";
  static constexpr const char* kRibbon = "Ribbon";

  void Setup(platform::SceneObject* parentBannerGO, platform::SceneObject* slotGO, const std::string& slotName,
             std::vector<std::shared_ptr<Banner>> banners, const QFxPromo::PlacementZone* placementZone,
             std::shared_ptr<QFxPromoCallback> callbacks) override;
  void Show() override;
  void Hide() override;
  void Release() override;

  static void SetStretched(platform::SceneObject* object);
  static void SetAnchor(platform::SceneObject* object, float left, float top);
  static void MarkPooledObjectAsUsed(platform::SceneObject* object, const std::shared_ptr<Banner>& banner);

  std::vector<std::shared_ptr<Banner>> banners;
  std::vector<std::shared_ptr<QFBannerVersion>> versions;
  const QFxPromo::PlacementZone* placementZone = nullptr;
  std::shared_ptr<QFxPromoCallback> callbacks;
  platform::Handle<platform::SceneObject> parentBannerGO;
  platform::Handle<platform::SceneObject> slotGO;
  std::string slotName;
  float referenceWidth = 0;
  float referenceHeight = 0;
  float magicRatio = 1;

 protected:
  // Builds the view, puts the slot object into its slot and runs CustomAttaches. A fault ends it
  // where it happened, logged, with the slot object left out of its slot.
  virtual void AttachView();
  virtual void CustomAttaches() {}

  void AttachBackgroundColor(const QFBannerVersion& version, const std::shared_ptr<Banner>& banner);
  void AttachBackgroundGradient(const QFBannerVersion& version, const std::shared_ptr<Banner>& banner);
  platform::SceneObject* AttachBackgroundImage(const std::shared_ptr<Banner>& banner, const QFBannerVersion& version,
                                               platform::SceneObject* group);
  void AttachZones(const std::shared_ptr<Banner>& banner, const std::shared_ptr<QFBannerVersion>& version,
                   platform::SceneObject* parent);
  void AttachZoneObjects(const std::shared_ptr<Banner>& banner, const std::shared_ptr<QFBannerVersion>& version,
                         const std::shared_ptr<QFBannerVersionZone>& zone, platform::SceneObject* zoneObject);
  void AttachZoneText(const QFBannerVersionZone& zone, platform::SceneObject* target, bool installed,
                      const std::shared_ptr<Banner>& banner);
  void AttachClicks(const std::shared_ptr<Banner>& banner, const std::shared_ptr<QFBannerVersion>& version,
                    platform::SceneObject* target, bool installed, const std::shared_ptr<QFBannerVersionZone>& zone);
  bool HasAppInstalled(const QFBannerVersionZone* zone) const;
  // Whether the slot object is in its slot: the attach went through.
  bool attached = false;
};

// A campaign banner; it reports a view of each banner once laid out.
class TypeBannerView : public BaseBannerAttacher {
 protected:
  void CustomAttaches() override;
};

class TypeFloatingBannerView : public BaseBannerAttacher {
 protected:
  void CustomAttaches() override;
};

// Interstitial artwork inside the interstitial modal, which reports views and closes itself.
class TypeInterstitialView : public BaseBannerAttacher {
 protected:
  void CustomAttaches() override;
};

// No artwork: the placement's own button becomes the click target.
class TypeDirectButtonView : public BaseBannerAttacher {
 public:
  void Setup(platform::SceneObject* parentBannerGO, platform::SceneObject* slotGO, const std::string& slotName,
             std::vector<std::shared_ptr<Banner>> banners, const QFxPromo::PlacementZone* placementZone,
             std::shared_ptr<QFxPromoCallback> callbacks) override;

 protected:
  void AttachView() override;
};

}  // namespace Quenfold
