/*
 * Runs the shared rewarded video through load, show and reload, and turns its separate close and
 * reward events into one result for the caller. The constructor does the whole start: it reads the
 * settings, binds the video's events and may request the first video. If the module is absent or
 * disabled it stops early, and running_ stays false, which turns the public calls into no-ops.
 * Events are posted to the main thread, where they update the flags that decide the result. After
 * each result the caller's callbacks are dropped and a timer requests the next video, so callers
 * register again for every showing.
 */
#include "crosspromo/ads/admob_rewarded_manager.h"

#include <cassert>
#include <utility>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/module_registry.h"
#include "core/util/exceptions.h"
#include "platform/ads/ad_placeholder.h"
#include "platform/ads/local_ad_network.h"
#include "platform/scene/engine.h"

namespace Quenfold {

namespace {
const ModuleRegistration<AdMobRewardedQFModule> adMobRewardedModuleRegistration;

platform::ads::RewardBasedVideoAd& Video() { return platform::ads::RewardBasedVideoAd::Instance(); }
}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the manager
// ahead of this class, and unique_ptr needs the complete type to delete it.
AdMobRewardedQFModule::AdMobRewardedQFModule() = default;
AdMobRewardedQFModule::~AdMobRewardedQFModule() = default;

void AdMobRewardedQFModule::AtStartApp() {
  platform::ads::AdPlaceholder::Install();
  adMobRewardedManager = std::make_unique<AdMobRewardedManager>();
  // Loaded also when the manager shut itself down: the game goes on without rewarded videos.
  ModuleLoaded(true);
}

AdMobRewardedManager& AdMobRewardedManager::Instance() {
  if (instance_ == nullptr) throw InvalidOperationException("Wait for instance init!");
  return *instance_;
}

AdMobRewardedManager::AdMobRewardedManager() : mainThread_(std::this_thread::get_id()) {
  TryGetQFModule(module);
  // Leaving here keeps instance_ null, so Instance() throws for a manager that shut itself down,
  // although the object itself exists.
  if (module == nullptr || !module->enabled.AsBool()) {
    LogWithClassName("Module not available or disabled. Shutting down");
    return;
  }
  // The settings are read once and replace the defaults of the header; a later change of the
  // module's values does not reach these waits.
  timeToWaitAfterLoadFail = module->time_to_wait_after_load_error.AsFloat();
  timeToWaitAfterNoNetwork = module->time_to_wait_after_no_network_error.AsFloat();
  timeToWaitAfterAdClosed = module->time_to_wait_after_ad_closed.AsFloat();
  instance_ = this;
  // Has to be set before LoadRewardedVideo below, which returns at once while it is false.
  running_ = true;
  adUnitId = module->android_rewarded_ad_unit_id.AsString();
  toMain_.Use(platform::Engine::Current().Dispatcher());
  Bind();
  if (module->load_rewared_video_at_start.AsBool()) {
    EventBus::Instance().Publish(std::make_shared<StickyChannel::SplashWaitForLoad>(kClassName));
    LoadRewardedVideo();
  } else {
    splashScreenLoad = false;
  }
  DelayedCall(waitForSecondsAtStart, [this] { TellSplashFinished(); });
}

AdMobRewardedManager::~AdMobRewardedManager() {
  // The video is shared and not owned by this manager, and its handlers capture this, so they have
  // to be removed before the object goes.
  if (running_) Unbind();
  for (platform::Tween* timer : {&adRewardTimeout, &reloadWait}) {
    if (timer->IsActive()) timer->Kill();
  }
  if (instance_ == this) instance_ = nullptr;
}

void AdMobRewardedManager::Bind() {
  // Unbound first: binding twice leaves one binding.
  Unbind();
  auto& video = Video();
  bindings_[0] = video.OnAdLoaded.Add([this] {
    OnMain([this] {
      adRequestRunning = false;
      TellSplashFinished();
      LogWithClassName("rewarded ad loaded");
      if (internalAdLoaded) internalAdLoaded();
    });
  });
  bindings_[1] = video.OnAdFailedToLoad.Add([this](const std::string& message) {
    // The message is captured by value, since the posted work may run after the event's reference
    // has ended.
    OnMain([this, message] {
      adRequestRunning = false;
      TellSplashFinished();
      const float wait = message == kNoNetworkError ? timeToWaitAfterNoNetwork : timeToWaitAfterLoadFail;
      // A pending reload is replaced, so one timer at most leads to the next request.
      if (reloadWait.IsActive()) reloadWait.Kill();
      reloadWait = DelayedCall(wait, [this] { LoadRewardedVideo(); });
      LogWithClassName("rewarded ad failed to load " + message);
      if (internalAdFailedToLoad) internalAdFailedToLoad();
    });
  });
  bindings_[2] = video.OnAdOpening.Add([this] {
    OnMain([this] {
      LogWithClassName("rewarded ad opening");
      if (internalAdOpening) internalAdOpening();
    });
  });
  bindings_[3] = video.OnAdStarted.Add([] {});
  bindings_[4] = video.OnAdClosed.Add([this] {
    OnMain([this] {
      LogWithClassName("rewarded ad closed");
      adClosed = true;
      NativeAdClosedOrFinished(false);
    });
  });
  bindings_[5] = video.OnAdRewarded.Add([this](const std::string& type, double amount) {
    OnMain([this, type, amount] {
      LogWithClassName("rewarded ad finished " + type + " " + std::to_string(amount));
      // If the reward comes before the close, the call below returns because adClosed is still
      // false; the close event then finds both flags set.
      adRewardGiven = true;
      NativeAdClosedOrFinished(false);
    });
  });
  bindings_[6] = video.OnAdLeavingApplication.Add([this] {
    OnMain([this] {
      LogWithClassName("rewarded ad leaving application");
      if (internalAdLeavingApplication) internalAdLeavingApplication();
    });
  });
}

void AdMobRewardedManager::Unbind() {
  // On the first Bind the ids are still 0, so Remove is then called with 0 for each event.
  auto& video = Video();
  video.OnAdLoaded.Remove(bindings_[0]);
  video.OnAdFailedToLoad.Remove(bindings_[1]);
  video.OnAdOpening.Remove(bindings_[2]);
  video.OnAdStarted.Remove(bindings_[3]);
  video.OnAdClosed.Remove(bindings_[4]);
  video.OnAdRewarded.Remove(bindings_[5]);
  video.OnAdLeavingApplication.Remove(bindings_[6]);
  for (int& id : bindings_) id = 0;
}

void AdMobRewardedManager::OnMain(std::function<void()> work) { toMain_.Post(std::move(work)); }

void AdMobRewardedManager::AssertMainThread() const { assert(std::this_thread::get_id() == mainThread_); }

void AdMobRewardedManager::TellSplashFinished() {
  if (!splashScreenLoad) return;
  splashScreenLoad = false;
  EventBus::Instance().Publish(std::make_shared<StickyChannel::SplashFinishedLoading>(kClassName));
}

void AdMobRewardedManager::LoadRewardedVideo() {
  AssertMainThread();
  // One request at a time: the flag is set below and cleared by the loaded or failed event, so
  // calls in between do nothing.
  if (!running_ || adRequestRunning) return;
  adClosed = false;
  adRewardGiven = false;
  Video().LoadAd(platform::ads::AdRequestBuilder().Build(), adUnitId);
  adRequestRunning = true;
}

bool AdMobRewardedManager::HasRewardedVideo() const { return running_ && Video().IsLoaded(); }

void AdMobRewardedManager::ShowRewardedVideo() {
  AssertMainThread();
  if (!HasRewardedVideo()) return;
  resultGiven = false;
  adClosed = false;
  adRewardGiven = false;
  Video().Show();
}

bool AdMobRewardedManager::AddRewardedVideoCallbacks(Plain onAdLoaded, Plain onAdFailedToLoad, Plain onAdOpening,
                                                     Closed onAdClosed, Plain onAdLeavingApplication) {
  if (!running_) return false;
  // An empty argument also replaces the earlier callback; nothing is merged.
  internalAdLoaded = std::move(onAdLoaded);
  internalAdFailedToLoad = std::move(onAdFailedToLoad);
  internalAdOpening = std::move(onAdOpening);
  internalAdClosed = std::move(onAdClosed);
  internalAdLeavingApplication = std::move(onAdLeavingApplication);
  return true;
}

void AdMobRewardedManager::ClearInternalCallbacks() {
  if (!running_) return;
  internalAdLoaded = nullptr;
  internalAdFailedToLoad = nullptr;
  internalAdOpening = nullptr;
  internalAdClosed = nullptr;
  internalAdLeavingApplication = nullptr;
}

// The closed and the rewarded event may come in either order; a reward up to a moment after the
// close still counts.
void AdMobRewardedManager::NativeAdClosedOrFinished(bool timedOut) {
  // With the default wait of 0.15 seconds, a reward 0.1 seconds after the close stops the timer
  // and gives true. One that comes 0.2 seconds after it finds that the timer has already given
  // false, and resultGiven makes the second result be ignored.
  AssertMainThread();
  if (timedOut) {
    LogWithClassName("Timed out waiting for reward event");
    AdFinishedAndRewardChecked(false);
    return;
  }
  if (!adClosed) return;
  if (!adRewardGiven) {
    LogWithClassName("Starting timeout for reward event");
    if (adRewardTimeout.IsActive()) adRewardTimeout.Kill();
    adRewardTimeout = DelayedCall(adRewardTimeoutDuration, [this] { NativeAdClosedOrFinished(true); });
    return;
  }
  LogWithClassName("Received both events");
  if (adRewardTimeout.IsActive()) adRewardTimeout.Kill();
  AdFinishedAndRewardChecked(true);
}

void AdMobRewardedManager::AdFinishedAndRewardChecked(bool rewardSuccess) {
  // A reward after the wait ended would finish the showing a second time: one result a showing.
  if (resultGiven) {
    LogWithClassName("Ignored a second result of one showing: " + std::string(rewardSuccess ? "True" : "False"));
    return;
  }
  resultGiven = true;
  if (internalAdClosed) {
    // Called through a copy, because the handler may set or clear the callbacks, which would
    // destroy the function object while it runs.
    Closed closed = internalAdClosed;
    closed(RewardedAdResultEventArgs{rewardSuccess});
  }
  ClearCallbacksAndReload();
}

void AdMobRewardedManager::ClearCallbacksAndReload() {
  ClearInternalCallbacks();
  if (reloadWait.IsActive()) reloadWait.Kill();
  // Waits before reloading, by default 1 second. The callbacks are already gone by then, so the
  // next video's load events do not reach the previous caller.
  reloadWait = DelayedCall(timeToWaitAfterAdClosed, [this] { LoadRewardedVideo(); });
}

}  // namespace Quenfold
