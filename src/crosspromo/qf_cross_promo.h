#pragma once

#include <string_view>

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
  // The build has no campaigns, so no placement has an interstitial to show.
  bool HasValidInterstitial(std::string_view /*zone*/) const { return false; }
  void ShowAnyInterstitialType(std::string_view /*zone*/) {}
};

}  // namespace Quenfold
