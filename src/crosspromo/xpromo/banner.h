#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/util/enum_base.h"
#include "crosspromo/xpromo/condition.h"
#include "crosspromo/xpromo_channel.h"

namespace Quenfold {

// A rectangle of a banner version with its own picture, text or action.
class QFBannerVersionZone {
 public:
  class Type : public EnumBase<Type, int> {
   public:
    using EnumBase::EnumBase;
    static const Type NORMAL, BUTTON, RIBBON, NEW_PACKAGE, CLOSE_BUTTON;
    // Lower-cased first.
    static const Type* GetEnum(std::string_view text) { return Parse(XPromoText::Lower(text)); }
  };
  struct Bounds {
    float top = 0, left = 0, width = 0, height = 0;
  };

  Bounds bounds;
  std::string name, url, text, other_text, color;
  float fontSize = 0;
  std::string ios_app_id, bundle_id;
  // The address while reading, then the cached file's path.
  std::string image_normal;
  bool downloaded_normal = false;
  std::string image_pressed;
  bool downloaded_pressed = false;
  bool clickable = false;
  bool closeModal = false;
  const Type* type = nullptr;

  bool Ready() const { return downloaded_normal && downloaded_pressed; }
};

// One look of a banner.
class QFBannerVersion {
 public:
  enum class Orientation { ANY = 0, PORTRAIT = 1, LANDSCAPE = 2 };
  struct Size {
    std::int32_t width = 0, height = 0;
  };
  struct BannerSize {
    std::int32_t width = -2, height = -2;
  };

  std::string slug = "invalid_v_slug";
  // The address while reading, then the cached file's path.
  std::string image;
  bool downloaded = false;
  std::string backgroundColor, backgroundGradientStart, backgroundGradientEnd;
  std::string packNonPayer, packRegular, packDolphin, oldPackNonPayer, oldPackRegular, oldPackDolphin;
  bool isMissOut = false;
  std::vector<std::shared_ptr<QFBannerVersionZone>> zones;
  Size size;
  BannerSize bannerSize;
  Orientation orientation = Orientation::ANY;

  // Its picture is cached and it fits the orientation.
  bool Fits(Orientation screen) const {
    return downloaded && (orientation == Orientation::ANY || orientation == screen);
  }
  // Fits, and has no zones or one whose pictures are all cached.
  bool Ready(Orientation screen) const;
};

// The entry of a slot: a cross-promotion banner or an ad-network placement.
class Banner {
 public:
  virtual ~Banner() = default;

  // Whether the entry may show now in that orientation.
  virtual bool CanShow(QFBannerVersion::Orientation orientation) const = 0;
  // Only with both dates set: now before the start or after the end (both seconds inside).
  bool IsExpired() const;

  const QFxPromo::Type* type = nullptr;
  std::int32_t chance = 0;
  std::string slug;
  // None when the document gave no tree.
  std::unique_ptr<Condition> condition = std::make_unique<Condition>();
  std::int64_t dateStart = 0;
  std::int64_t dateEnd = 0;
  std::string url;
  std::string ios_app_id;
  std::string bundle_id;

 protected:
  // The tree decides, by the list of its type; no tree is false. Errors are logged and false.
  bool ConditionHolds() const;
};

class QFBanner : public Banner {
 public:
  bool CanShow(QFBannerVersion::Orientation orientation) const override;
  void AddVersion(std::shared_ptr<QFBannerVersion> version) { bannerVersions.push_back(std::move(version)); }
  // A random ready version for the orientation, a version counting once more for each ready zone;
  // none when no version is ready.
  // `draw` (tests) answers a uniform index from 0 to its argument, inclusive.
  std::shared_ptr<QFBannerVersion> GetRandomVersion(QFBannerVersion::Orientation orientation,
                                                    const std::function<std::size_t(std::size_t)>& draw = {}) const;

  std::vector<std::shared_ptr<QFBannerVersion>> bannerVersions;
};

class QFDirectButton : public Banner {
 public:
  bool CanShow(QFBannerVersion::Orientation orientation) const override;
};

class QFEmptyBanner : public Banner {
 public:
  bool CanShow(QFBannerVersion::Orientation) const override { return true; }
};

// The ad-network entries: each may show while its network can serve it now.
class AdMobBanner : public Banner {
 public:
  bool CanShow(QFBannerVersion::Orientation orientation) const override;
};
class AdMobInterstitial : public Banner {
 public:
  bool CanShow(QFBannerVersion::Orientation orientation) const override;
};
class AdMobRewarded : public Banner {
 public:
  bool CanShow(QFBannerVersion::Orientation orientation) const override;
};
class AdFANNativeAd : public Banner {
 public:
  bool CanShow(QFBannerVersion::Orientation orientation) const override;
};
// The stand-by networks' entries are never offered.
class AdNetworkBanner : public Banner {
 public:
  bool CanShow(QFBannerVersion::Orientation) const override { return false; }
};
class AppLovinBanner : public AdNetworkBanner {};
class AdFANBanner : public AdNetworkBanner {};
class AdFANInterstitial : public AdNetworkBanner {};

// The banners of one placement zone, in document order.
class BannerGroup {
 public:
  explicit BannerGroup(const QFxPromo::PlacementZone* zone) : placementZone(zone) {}
  void Add(std::shared_ptr<Banner> banner) { banners.push_back(std::move(banner)); }

  const QFxPromo::PlacementZone* placementZone;
  std::vector<std::shared_ptr<Banner>> banners;
};

// The event callbacks that banner views report through; each may be unset.
struct QFxPromoCallback {
  using ZoneEvent = std::function<void(const Banner*, const QFBannerVersion*, const QFBannerVersionZone*)>;
  using ClickEvent =
      std::function<void(const Banner*, const QFBannerVersion*, const QFBannerVersionZone*, const ZoneTextPressed*)>;
  using AdEvent = std::function<void(const Banner*)>;

  ZoneEvent onView, onFail, onClose;
  ClickEvent onClick;
  AdEvent onAdView, onAdFail, onAdClick, onAdClose;
};

inline const QFBannerVersionZone::Type QFBannerVersionZone::Type::NORMAL{1, "normal"};
inline const QFBannerVersionZone::Type QFBannerVersionZone::Type::BUTTON{2, "button"};
inline const QFBannerVersionZone::Type QFBannerVersionZone::Type::RIBBON{3, "ribbon"};
inline const QFBannerVersionZone::Type QFBannerVersionZone::Type::NEW_PACKAGE{4, "new_package"};
inline const QFBannerVersionZone::Type QFBannerVersionZone::Type::CLOSE_BUTTON{5, "close_button"};

}  // namespace Quenfold
