#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "crosspromo/xpromo_channel.h"
#include "crosspromo/xpromo_exception.h"

namespace Quenfold {

// The campaigns behind the client, installed by the campaign client when it starts.
class IXPromoCampaigns {
 public:
  virtual ~IXPromoCampaigns() = default;
  virtual bool Initialized() const = 0;
  virtual bool HasBanner(const QFxPromo::Type& type) const = 0;
  virtual bool HasValidBanners(const QFxPromo::Type& type, const QFxPromo::PlacementZone& zone) const = 0;
  virtual bool HasAnyValidInterstitials(const QFxPromo::PlacementZone& zone) const = 0;
  // Whether an interstitial screen opened.
  virtual bool ShowAnyInterstitialType(const QFxPromo::PlacementZone& zone) = 0;
};

// The cross-promotion client. Until the campaign client installs its campaigns, nothing shows
// unless a test puts a zone in the stand-in list.
class QFCrossPromo {
 public:
  static constexpr const char* VERSION = "2.7";
  // The application identifier (for example "ORL1_and") and the session id of the campaign request.
  static inline std::string APP_TYPE;
  static inline std::string SESSION_ID;
  static const std::string& GetIdentifier() {
    if (APP_TYPE.empty()) throw XPromoException("App identifier was not set!");
    return APP_TYPE;
  }
  static const std::string& GetSessionId() {
    if (SESSION_ID.empty()) throw XPromoException("Session identifier was not set!");
    return SESSION_ID;
  }
  static void SetIdentifier(std::string identifier) { APP_TYPE = std::move(identifier); }
  static void SetSessionId(std::string sessionId) { SESSION_ID = std::move(sessionId); }
  static void SetIsEnabled(bool isEnabled) { enabled = isEnabled; }

  struct BannerManager {
    bool initialized = false;
  };

  static inline bool enabled = false;
  static QFCrossPromo& GetInstance() {
    static QFCrossPromo instance;
    return instance;
  }
  BannerManager bannerManager;
  // Zones are named by their member's name ("INTERSTITIAL_AFTER_ROUND") or their own.
  bool HasValidInterstitial(std::string_view zone) const { return HasAnyValidInterstitials(zone); }
  bool HasAnyValidInterstitials(std::string_view zone) const {
    if (campaigns == nullptr) {
      return std::find(readyInterstitialZones.begin(), readyInterstitialZones.end(), zone) != readyInterstitialZones.end();
    }
    const QFxPromo::PlacementZone* placement = QFxPromo::PlacementZone::ByMemberName(zone);
    return Ready() && placement != nullptr && campaigns->HasAnyValidInterstitials(*placement);
  }
  bool HasBanner(const QFxPromo::Type& type) const { return campaigns && Ready() && campaigns->HasBanner(type); }
  bool HasValidBanners(const QFxPromo::Type& type, const QFxPromo::PlacementZone& zone) const {
    return campaigns && Ready() && campaigns->HasValidBanners(type, zone);
  }
  // Whether an interstitial opened.
  bool ShowAnyInterstitialType(std::string_view zone) {
    shownInterstitialZones.emplace_back(zone);
    if (campaigns == nullptr) return interstitialsOpen && HasAnyValidInterstitials(zone);
    const QFxPromo::PlacementZone* placement = QFxPromo::PlacementZone::ByMemberName(zone);
    return Ready() && placement != nullptr && campaigns->ShowAnyInterstitialType(*placement);
  }

  // Installed by the campaign client; not owned.
  IXPromoCampaigns* campaigns = nullptr;

  // Without campaigns: the zones that have an interstitial, as tests set them.
  std::vector<std::string> readyInterstitialZones;
  std::vector<std::string> shownInterstitialZones;
  bool interstitialsOpen = false;

 private:
  bool Ready() const { return enabled && campaigns->Initialized(); }
};

}  // namespace Quenfold
