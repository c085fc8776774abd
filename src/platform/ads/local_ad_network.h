#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/ad_event.h"

// The mobile ad network of this machine. No network is reached: interstitials, banners and the
// rewarded video load and play as scripted (by tests or the debug menu), timed on the engine's
// game clock, and their events come from a worker thread, as a real ad kit's do.
namespace platform::ads {

struct AdRequest {
  std::vector<std::string> testDevices;
  std::string ToString() const;
};

class AdRequestBuilder {
 public:
  static constexpr const char* kSimulatorDevice = "SIMULATOR";
  AdRequestBuilder& AddTestDevice(std::string id);
  AdRequest Build() const { return request_; }

 private:
  AdRequest request_;
};

enum class BannerSize { Banner, MediumRectangle, IABBanner, Leaderboard, SmartBanner };
enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

// How a load ends: `seconds` after the request, loaded, or failed with `error` when it has one.
struct LoadScript {
  float seconds = 0.0f;
  std::string error;
};

// How a showing ends, `seconds` after it opened.
struct ShowScript {
  enum class End {
    Closed,              // closed early: no reward
    ClosedThenRewarded,  // the reward comes `rewardLag` seconds after the close
    RewardedThenClosed,
    LeftApp,             // the player tapped through to another app, then came back
  };
  End end = End::RewardedThenClosed;
  float seconds = 3.0f;
  float rewardLag = 0.05f;
};

// What a window shows while an ad plays: its kind ("interstitial", "rewarded") and length.
struct Showing {
  std::string kind;
  std::string unitId;
  float seconds = 0.0f;
};

class BannerView;

class LocalAdNetwork {
 public:
  static constexpr const char* kAdapterClassName = "LocalMediationAdapter";
  static constexpr const char* kRewardType = "reward";

  static LocalAdNetwork& Instance();
  ~LocalAdNetwork();

  // --- what the game asks, as of an ad kit ---
  void Initialize(std::string appId);
  void InitializeMediation();
  bool IsInitialized() const;
  bool IsMediationReady() const;
  std::string AppId() const;

  // --- scripting, for tests and the debug menu ---
  // Every later load of that unit ends so (an empty unit: every unit without a script of its own).
  void ScriptLoads(const std::string& unitId, LoadScript script);
  // The next showing ends so; later ones as `SetDefaultShowing` says.
  void ScriptNextShowing(ShowScript script);
  void SetDefaultShowing(ShowScript script);
  // Told on the main thread as an ad starts to play and as it ends; a window draws its stand-in.
  void SetShowingPresenter(std::function<void(const Showing&)> started, std::function<void()> ended);
  // Told on the main thread as a banner comes up (loaded and shown) and as it goes (hidden or
  // destroyed); a window draws its stand-in where the banner sits.
  void SetBannerPresenter(std::function<void(const BannerView&)> shown, std::function<void(const BannerView&)> gone);
  // Blocks until the worker has raised every event that fell due, so tests read a settled state.
  void WaitIdle();
  // The requests made, as "load <unit>", "show <unit>", in order.
  std::vector<std::string> Requests() const;
  // Forgets scripts, requests and the set-up; events still queued are dropped.
  void ResetForTests();

  // --- the ad objects' side ---
  LoadScript LoadFor(const std::string& unitId, const std::string& kind);
  ShowScript NextShowing(const std::string& unitId, const std::string& kind);
  // Raises `event` on the worker thread `seconds` of game time from now (at once without an
  // engine); `alive` going away first drops it.
  void Schedule(float seconds, std::weak_ptr<void> alive, std::function<void()> event);
  void Presenting(const Showing& showing);
  void Presented();
  void BannerUp(const BannerView& banner);
  void BannerGone(const BannerView& banner);

 private:
  LocalAdNetwork() = default;
  void Post(std::function<void()> event);
  void Work();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;

  bool initialized_ = false;
  bool mediationReady_ = false;
  std::string appId_;
  std::map<std::string, LoadScript> loads_;
  std::deque<ShowScript> nextShowings_;
  ShowScript defaultShowing_;
  std::vector<std::string> requests_;
  std::function<void(const Showing&)> presentStarted_;
  std::function<void()> presentEnded_;
  std::function<void(const BannerView&)> bannerShown_;
  std::function<void(const BannerView&)> bannerGone_;
  // Bumped by a reset: events scheduled before it are dropped.
  std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

// One interstitial of a unit: load it, then show it once.
class InterstitialAd {
 public:
  explicit InterstitialAd(std::string unitId);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  void Show();
  // After it the ad raises nothing more.
  void Destroy();
  std::string MediationAdapterClassName() const;
  const std::string& UnitId() const { return unitId_; }
  std::string ToString() const { return "Interstitial(" + unitId_ + ")"; }

  AdEvent<> OnAdLoaded;
  AdEvent<const std::string&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLeavingApplication;

 private:
  struct State;
  std::string unitId_;
  std::shared_ptr<State> state_;
};

// A banner of a unit, size and place on the screen; hidden until shown.
class BannerView {
 public:
  BannerView(std::string unitId, BannerSize size, BannerPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();
  bool IsLoaded() const;
  bool IsShowing() const;
  const std::string& UnitId() const { return unitId_; }
  BannerSize Size() const { return size_; }
  BannerPosition Position() const { return position_; }
  // The player taps the banner: it opens, sends the player away and closes again.
  void TapForTests();

  AdEvent<> OnAdLoaded;
  AdEvent<const std::string&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLeavingApplication;

 private:
  struct State;
  std::string unitId_;
  BannerSize size_;
  BannerPosition position_;
  std::shared_ptr<State> state_;
};

// The one rewarded video of the process.
class RewardBasedVideoAd {
 public:
  static RewardBasedVideoAd& Instance();

  void LoadAd(const AdRequest& request, const std::string& unitId);
  bool IsLoaded() const;
  void Show();
  void ResetForTests();

  AdEvent<> OnAdLoaded;
  AdEvent<const std::string&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdStarted;
  AdEvent<> OnAdClosed;
  AdEvent<const std::string&, double> OnAdRewarded;
  AdEvent<> OnAdLeavingApplication;

 private:
  RewardBasedVideoAd();
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace platform::ads
