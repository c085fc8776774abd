#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "crosspromo/ads/ads_banner_attacher.h"
#include "platform/ads/main_thread_poster.h"

namespace platform::ads {
class BannerView;
}

namespace Quenfold {

struct AdMobBannerData;

// A banner slot served by the ad network: the banner loads hidden, shows once loaded and asked,
// and tells the slot's callbacks of its opening, close, tap-through and failure.
class TypeAdMobBannerView : public AdsBannerAttacher {
 public:
  TypeAdMobBannerView();
  ~TypeAdMobBannerView() override;

  void Init(std::shared_ptr<QFxPromoCallback> callbackSet, std::vector<std::shared_ptr<Banner>> entries);
  void CreateBanner(const std::optional<AdMobBannerData>& bannerData);
  void Show() override;
  void Hide() override;
  void Release() override;

  bool BannerLoaded() const { return bannerLoaded; }
  bool IsShowing() const { return isShowing; }
  platform::ads::BannerView* View() const { return adMobBannerView.get(); }

 protected:
  void CustomAttaches() override;

 private:
  void Tell(void (*pick)(QFxPromoCallback&, Banner*)) const;

  std::unique_ptr<platform::ads::BannerView> adMobBannerView;
  bool bannerLoaded = false;
  bool isShowing = false;
  // Events of the network's thread reach this view on the main thread only while it lives.
  platform::ads::MainThreadPoster toMain_;
};

// The stand-by network's banner: the slot's object only.
class TypeAdFANBannerView : public AdsBannerAttacher {};

// The stand-by network's native-ad button: its template goes into a slot named after the entry's
// type and the zone.
class AdFANNativeButton : public AdsBannerAttacher {
 public:
  static constexpr const char* kFeature = "AdFANSkin";

 protected:
  void CustomAttaches() override;
};

}  // namespace Quenfold
