#pragma once

#include "crosspromo/ads/ads_banner_attacher.h"

namespace Quenfold {

// Stand-in: the ad networks' banner and button views; the build serves no ad, so they only place
// their slot object.
class TypeAdMobBannerView : public AdsBannerAttacher {};
class TypeAdFANBannerView : public AdsBannerAttacher {};
class AdFANNativeButton : public AdsBannerAttacher {};

}  // namespace Quenfold
