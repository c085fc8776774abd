#pragma once

namespace Quenfold::QFIAP {
class ShopType;
}

namespace Quenfold {

// A package paid for by watching a rewarded ad: the purchase flow plays the ad instead of going to
// the store, and the package ends the purchase when its ad ends.
class IRewardedAdPackage {
 public:
  virtual ~IRewardedAdPackage() = default;

  // Its watch button came into view in that shop.
  virtual void ProductWasViewedInShop(const QFIAP::ShopType& shopType) = 0;
  virtual void WatchAd() = 0;
};

}  // namespace Quenfold
