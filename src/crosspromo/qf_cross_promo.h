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
  void ShowAnyInterstitialType(std::string_view zone) { shownInterstitialZones.emplace_back(zone); }

  std::vector<std::string> readyInterstitialZones;
  std::vector<std::string> shownInterstitialZones;
};

}  // namespace Quenfold
