#pragma once

#include <memory>
#include <vector>

#include "crosspromo/xpromo/banner.h"

namespace Quenfold {

// What the views see of the interstitial modal around them: it takes the banners the view laid
// out, reports their views and closes itself.
class IXPromoInterstitialHost {
 public:
  virtual ~IXPromoInterstitialHost() = default;
  virtual void ReceiveBanners(std::vector<std::shared_ptr<Banner>> banners,
                              std::vector<std::shared_ptr<QFBannerVersion>> versions,
                              std::shared_ptr<QFxPromoCallback> callbacks) = 0;
  // An ad's entry: its versions stay as they are.
  virtual void ReceiveAdBanners(std::vector<std::shared_ptr<Banner>> banners,
                                std::shared_ptr<QFxPromoCallback> callbacks) = 0;
  // The close of the modal's own close button.
  virtual void CloseFromBanner() = 0;
};

// A sale's modal: a tap on its offer buys the package.
class ISaleInterstitialHost {
 public:
  virtual ~ISaleInterstitialHost() = default;
  virtual void BuyPackage() = 0;
};

}  // namespace Quenfold
