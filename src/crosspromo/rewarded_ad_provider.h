#pragma once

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

}  // namespace Quenfold
