#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/base/qf_model.h"
#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"
#include "platform/ads/main_thread_poster.h"
#include "platform/tween/tween.h"

namespace Quenfold {

class AdMobRewardedManager;

// The rewarded video's settings, named as the remote configuration names them.
class AdMobRewardedQFModule : public QFModule {
 public:
  AdMobRewardedQFModule();
  ~AdMobRewardedQFModule() override;
  void AtStartApp() override;

  QFModuleProperty android_rewarded_ad_unit_id{this, "android_rewarded_ad_unit_id", "local-rewarded"};
  QFModuleProperty ios_rewarded_ad_unit_id{this, "ios_rewarded_ad_unit_id", "local-rewarded"};
  // Spelled as the configuration spells it.
  QFModuleProperty load_rewared_video_at_start{this, "load_rewared_video_at_start", "true"};
  QFModuleProperty time_to_wait_after_load_error{this, "time_to_wait_after_load_error", "5"};
  QFModuleProperty time_to_wait_after_no_network_error{this, "time_to_wait_after_no_network_error", "60"};
  QFModuleProperty time_to_wait_after_ad_closed{this, "time_to_wait_after_ad_closed", "1"};

  std::unique_ptr<AdMobRewardedManager> adMobRewardedManager;
};

struct RewardedAdResultEventArgs {
  bool result = false;
};

// Keeps one rewarded video loaded, shows it when asked and tells the caller once per showing
// whether the player earned the reward. The video's events come from the ad network's thread:
// all state changes run on the main thread.
class AdMobRewardedManager : public QFModel {
 public:
  static constexpr const char* kClassName = "AdMobRewardedManager";
  static constexpr const char* kNoNetworkError = "Failed to receive ad with error: No network connection.";

  using Plain = std::function<void()>;
  using Closed = std::function<void(const RewardedAdResultEventArgs&)>;

  AdMobRewardedManager();
  ~AdMobRewardedManager() override;

  // Raises "Wait for instance init!" before a manager stored itself.
  static AdMobRewardedManager& Instance();
  static AdMobRewardedManager* InstanceOrNull() { return instance_; }

  void LoadRewardedVideo();
  bool HasRewardedVideo() const;
  // Without a loaded video nothing happens, and no callback follows.
  void ShowRewardedVideo();
  // False when the manager shut itself down. Replaces all five caller callbacks; each is called
  // on the main thread.
  bool AddRewardedVideoCallbacks(Plain onAdLoaded, Plain onAdFailedToLoad, Plain onAdOpening, Closed onAdClosed,
                                 Plain onAdLeavingApplication);
  void ClearInternalCallbacks();

  bool Running() const { return running_; }
  bool SplashWaiting() const { return splashScreenLoad; }
  bool AdRequestRunning() const { return adRequestRunning; }

  float timeToWaitAfterLoadFail = 5.0f;
  float timeToWaitAfterNoNetwork = 60.0f;
  float timeToWaitAfterAdClosed = 1.0f;
  float waitForSecondsAtStart = 1.0f;
  float adRewardTimeoutDuration = 0.15f;

 private:
  void Bind();
  void Unbind();
  // Hands the work to the main thread; dropped once the manager is gone.
  void OnMain(std::function<void()> work);
  void TellSplashFinished();
  void NativeAdClosedOrFinished(bool timedOut);
  void AdFinishedAndRewardChecked(bool rewardSuccess);
  void ClearCallbacksAndReload();
  void AssertMainThread() const;

  AdMobRewardedQFModule* module = nullptr;
  std::string adUnitId;
  bool running_ = false;
  bool adRequestRunning = false;
  bool splashScreenLoad = true;
  bool adClosed = false;
  bool adRewardGiven = false;
  // Set at a showing's first result, cleared by the next showing: one result a showing.
  bool resultGiven = false;
  platform::Tween adRewardTimeout;
  platform::Tween reloadWait;
  Plain internalAdLoaded;
  Plain internalAdFailedToLoad;
  Plain internalAdOpening;
  Closed internalAdClosed;
  Plain internalAdLeavingApplication;
  std::thread::id mainThread_;
  // Work it posted is dropped once the manager went.
  platform::ads::MainThreadPoster toMain_;
  int bindings_[7] = {};

  inline static AdMobRewardedManager* instance_ = nullptr;
};

}  // namespace Quenfold
