#pragma once

#include "core/base/qf_model.h"
#include "crosspromo/rewarded_ad_provider.h"

namespace Quenfold {

// Plays the shop's rewarded ad as a cross-promotion interstitial of the shop's placement, and
// turns the video's result and the interstitial's close into one watch end.
class XPromoRewardedAdProvider : public QFModel, public IRewardedAdProvider {
 public:
  static constexpr const char* kPlacement = "REWARDED_IN_SHOP";
  static constexpr const char* lateResultLine = "Rewarded ad closed after Xpromo closed!!! Rewarded success = ";

  // Announces itself, so the rewarded-ad package plays its ads through it.
  XPromoRewardedAdProvider();
  ~XPromoRewardedAdProvider() override;

  bool HasAd() override;
  int GetNextRewardQuantity() override { return 1; }
  int WatchAd() override;

 private:
  void AtRewardedAdClosed(bool result);
  void AtXpromoClosed();
  void EndWatch(bool result, int quantity);

  bool xpromoClosed = false;
  bool adFinished = false;
  int watching = 0;
  int lastId = 0;
};

// The developer's fake ads: each plays for 3 s and ends as the debug menu chose.
class RewardedAdProviderMockup : public QFModel, public IRewardedAdProvider {
 public:
  static constexpr float kAdSeconds = 3.0f;

  RewardedAdProviderMockup();
  ~RewardedAdProviderMockup() override;

  bool HasAd() override { return hasAd; }
  int GetNextRewardQuantity() override { return nextRewardQuantity; }
  int WatchAd() override;

  void SetNoFutureAd() { hasAd = false; }
  void SetNextAdSuccess(int quantity) {
    hasAd = true;
    nextResult = true;
    nextRewardQuantity = quantity;
  }
  void SetNextAdFail(int quantity) {
    nextResult = false;
    hasAd = true;
    nextRewardQuantity = quantity;
  }

  bool nextResult = false;
  int nextRewardQuantity = 1;
  bool hasAd = true;

 private:
  int lastId = 0;
};

}  // namespace Quenfold
