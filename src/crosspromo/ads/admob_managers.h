#pragma once

#include <functional>

namespace Quenfold {

// The arguments of a rewarded video's close: whether it paid out.
struct RewardedAdResultEventArgs {
  bool result = false;
};

// Stand-in: the AdMob interstitial manager. The build loads no ad, so it takes no handlers.
class AdMobManager {
 public:
  using Handler = std::function<void()>;
  static AdMobManager& Instance() {
    static AdMobManager instance;
    return instance;
  }
  // False: there is no interstitial ad object.
  bool AddInterstitialCallbacks(Handler /*loaded*/, Handler /*failedToLoad*/, Handler /*opening*/, Handler /*closed*/,
                                Handler /*leavingApplication*/) {
    return false;
  }
  void ShowInterstitial() {}
};

// Stand-in: the AdMob rewarded-video manager; no video, so no handlers either.
class AdMobRewardedManager {
 public:
  using Handler = std::function<void()>;
  using ClosedHandler = std::function<void(const RewardedAdResultEventArgs*)>;
  static AdMobRewardedManager& Instance() {
    static AdMobRewardedManager instance;
    return instance;
  }
  bool AddRewardedVideoCallbacks(Handler /*loaded*/, Handler /*failedToLoad*/, Handler /*opening*/,
                                 ClosedHandler /*closed*/, Handler /*leavingApplication*/) {
    return false;
  }
  void ShowRewardedVideo() {}
};

}  // namespace Quenfold
