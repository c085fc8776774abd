#pragma once

#include "core/bus/game_event.h"
#include "economy/currency.h"
#include "economy/shop_type.h"

namespace Quenfold {

class IRewardedAdPackage;

enum class RewardedAdLimitType { Session = 0, Daily = 1 };

// The rewarded-ad messages of the master bus.
struct RewardedAdChannel : GameEvent {
  struct WatchStart;
  struct WatchEnd;
  struct WatchButtonVisible;
  struct RewardedAdFinished;
  struct RewardedAdLimitReached;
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

// The interstitial screen's video closed, paying out or not.
struct RewardedAdChannel::RewardedAdFinished : RewardedAdChannel {
  explicit RewardedAdFinished(bool result) : result(result) {}
  bool result;
};

// The ad that reached a limit of the shop's rewarded ads was counted.
struct RewardedAdChannel::RewardedAdLimitReached : RewardedAdChannel {
  RewardedAdLimitReached(RewardedAdLimitType limitType, CurrencyName currency) : limitType(limitType), currency(currency) {}
  RewardedAdLimitType limitType;
  CurrencyName currency;
};

}  // namespace Quenfold
