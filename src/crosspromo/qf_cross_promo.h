#pragma once

namespace Quenfold {

namespace QFxPromo {
// Where a cross-promotion interstitial may show.
enum class PlacementZone { INTERSTITIAL_MORE_GAMES_BUTTON };
}  // namespace QFxPromo

// Stand-in: the cross-promotion client; the cross-promotion grows it. The build has none, so it is
// off, its banner manager never initialised and it has no interstitial to show.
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
  bool HasValidInterstitial(QFxPromo::PlacementZone /*zone*/) const { return hasInterstitial; }

  BannerManager bannerManager;
  bool hasInterstitial = false;
};

}  // namespace Quenfold
