#pragma once

#include "core/bus/game_event.h"
#include "economy/shop_type.h"

namespace Quenfold {

class IRewardedAdPackage;

// Stand-in: the rewarded-ad messages of the master bus, as the shop cells and the rewarded-ad
// package hear them; the ads grow it.
struct RewardedAdChannel : GameEvent {
  struct WatchStart;
  struct WatchEnd;
  struct WatchButtonVisible;
};

// A rewarded ad started playing.
struct RewardedAdChannel::WatchStart : RewardedAdChannel {};

// A rewarded ad ended; `result` is true when it paid out. `adId` names the ad, as its provider
// answered when it started it, so a listener can keep to its own ad.
struct RewardedAdChannel::WatchEnd : RewardedAdChannel {
  WatchEnd(bool result, int quantityReward, int adId) : result(result), quantityReward(quantityReward), adId(adId) {}
  bool result;
  int quantityReward;
  int adId;
};

// A shop showed the watch button of a rewarded-ad package.
struct RewardedAdChannel::WatchButtonVisible : RewardedAdChannel {
  WatchButtonVisible(QFIAP::ShopType shopType, IRewardedAdPackage* package) : shopType(shopType), package(package) {}
  QFIAP::ShopType shopType;
  IRewardedAdPackage* package;
};

}  // namespace Quenfold
