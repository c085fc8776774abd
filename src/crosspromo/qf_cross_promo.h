#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Quenfold {

// Stand-in: the cross-promotion client; the cross-promotion grows it. The build has none, so it is
// off and its banner manager never initialised.
class QFCrossPromo {
 public:
  struct BannerManager {
    bool initialized = false;
  };

  static inline bool enabled = false;
  static QFCrossPromo& GetInstance() {
    static QFCrossPromo instance;
    return instance;
  }
  BannerManager bannerManager;
  // The build has no campaigns, so no placement has an interstitial to show unless one is put here.
  bool HasValidInterstitial(std::string_view zone) const {
    return std::find(readyInterstitialZones.begin(), readyInterstitialZones.end(), zone) != readyInterstitialZones.end();
  }
  bool HasAnyValidInterstitials(std::string_view zone) const { return HasValidInterstitial(zone); }
  // Whether an interstitial opened: the build has no interstitial screen, so none does unless
  // a test says so.
  bool ShowAnyInterstitialType(std::string_view zone) {
    shownInterstitialZones.emplace_back(zone);
    return interstitialsOpen && HasValidInterstitial(zone);
  }

  std::vector<std::string> readyInterstitialZones;
  std::vector<std::string> shownInterstitialZones;
  bool interstitialsOpen = false;
};

}  // namespace Quenfold
