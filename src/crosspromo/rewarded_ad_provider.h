#pragma once

#include "core/bus/event_bus.h"
#include "crosspromo/rewarded_ad_channel.h"
#include "platform/ads/local_ad_service.h"

namespace Quenfold {

// The rewarded-ad provider, announced on the sticky channel; the shop plays its ads through it.
class IRewardedAdProvider {
 public:
  virtual ~IRewardedAdProvider() = default;
  virtual bool HasAd() = 0;
  // Nothing reads it: the shop pays its own quantity.
  virtual int GetNextRewardQuantity() = 0;
  // Plays a rewarded ad and answers its id (0 when none could start); `RewardedAdChannel::WatchEnd`
  // with that id tells how it ended.
  virtual int WatchAd() = 0;
};

// Stand-in: the provider over this machine's ad service.
class LocalRewardedAdProvider : public IRewardedAdProvider {
 public:
  LocalRewardedAdProvider(platform::ads::LocalAdService& service, int quantityReward)
      : service_(service), quantityReward_(quantityReward) {}

  bool HasAd() override { return service_.HasAd(); }
  int GetNextRewardQuantity() override { return quantityReward_; }
  int WatchAd() override {
    const int quantity = quantityReward_;
    const int id = service_.Show([quantity](int adId, bool rewarded) {
      EventBus::Instance().Publish(RewardedAdChannel::WatchEnd(rewarded, rewarded ? quantity : 0, adId));
    });
    if (id != 0) EventBus::Instance().Publish(RewardedAdChannel::WatchStart());
    return id;
  }

 private:
  platform::ads::LocalAdService& service_;
  int quantityReward_;
};

}  // namespace Quenfold
