// The ad networks' slot entries ask their managers, which live here with them.
#include "crosspromo/ads/admob_manager.h"
#include "crosspromo/ads/admob_rewarded_manager.h"
#include "crosspromo/xpromo/banner.h"

namespace Quenfold {

// The orientation is of no matter to an ad network's slot; the network's own state is asked last.
bool AdMobBanner::CanShow(QFBannerVersion::Orientation) const {
  if (IsExpired() || !ConditionHolds()) return false;
  const AdMobManager* manager = AdMobManager::InstanceOrNull();
  return manager != nullptr && manager->GetBannerData().has_value();
}

bool AdMobInterstitial::CanShow(QFBannerVersion::Orientation) const {
  if (IsExpired() || !ConditionHolds()) return false;
  const AdMobManager* manager = AdMobManager::InstanceOrNull();
  return manager != nullptr && manager->HasInterstitial();
}

bool AdMobRewarded::CanShow(QFBannerVersion::Orientation) const {
  if (IsExpired() || !ConditionHolds()) return false;
  const AdMobRewardedManager* manager = AdMobRewardedManager::InstanceOrNull();
  return manager != nullptr && manager->HasRewardedVideo();
}

bool AdFANNativeAd::CanShow(QFBannerVersion::Orientation) const { return !IsExpired() && ConditionHolds(); }

}  // namespace Quenfold
