/*
 * Plays the part of an ad network inside the process: loads and showings follow scripts, and their
 * events reach the ad objects on a worker thread. An ad's call picks a script and schedules its
 * events; each waits as a delayed call on the engine, is then queued to the worker, and is raised
 * there under the ad's own lock. The network's mutex guards its settings, scripts and queue, and
 * is released before outside callbacks run. Weak references to the ad's state and to the network's
 * current generation let pending events lapse after a destroy or a reset.
 */
#include "platform/ads/local_ad_network.h"

#include <atomic>
#include <utility>

#include "platform/base/recent_entries.h"
#include "platform/scene/engine.h"
#include "platform/tween/tween_system.h"

namespace platform::ads {

namespace {

// Runs `work` on the main thread `seconds` of game time from now, at once without an engine.
void OnMainThreadAfter(float seconds, std::function<void()> work) {
  Engine* engine = Engine::CurrentOrNull();
  if (engine == nullptr) {
    work();
    return;
  }
  // Held on the heap: the tween keeps its callback in a small buffer.
  auto held = std::make_shared<std::function<void()>>(std::move(work));
  engine->Tweens().DelayedCall(seconds, [held] { (*held)(); });
}

}  // namespace

// --- requests ---

std::string AdRequest::ToString() const {
  // Two devices a and b give AdRequest(a,b); no devices give AdRequest().
  std::string text = "AdRequest(";
  for (std::size_t i = 0; i < testDevices.size(); ++i) text += (i == 0 ? "" : ",") + testDevices[i];
  return text + ")";
}

AdRequestBuilder& AdRequestBuilder::AddTestDevice(std::string id) {
  request_.testDevices.push_back(std::move(id));
  return *this;
}

// --- the network ---

LocalAdNetwork& LocalAdNetwork::Instance() {
  // Never destroyed: a forked child's exit would otherwise join a worker it does not have.
  static LocalAdNetwork* network = new LocalAdNetwork;
  return *network;
}

LocalAdNetwork::~LocalAdNetwork() {
  {
    // Set under the lock so that the worker cannot miss it between testing its condition and going
    // to sleep. Events still queued are not run.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void LocalAdNetwork::Initialize(std::string appId) {
  std::lock_guard lock(mutex_);
  appId_ = std::move(appId);
  initialized_ = true;
}

void LocalAdNetwork::InitializeMediation() {
  std::lock_guard lock(mutex_);
  // Mediation becomes ready only if Initialize came first; calling it too early leaves it not
  // ready, and it has to be called again.
  mediationReady_ = initialized_;
}

bool LocalAdNetwork::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

bool LocalAdNetwork::IsMediationReady() const {
  std::lock_guard lock(mutex_);
  return mediationReady_;
}

std::string LocalAdNetwork::AppId() const {
  std::lock_guard lock(mutex_);
  return appId_;
}

void LocalAdNetwork::ScriptLoads(const std::string& unitId, LoadScript script) {
  std::lock_guard lock(mutex_);
  loads_[unitId] = std::move(script);
}

void LocalAdNetwork::ScriptNextShowing(ShowScript script) {
  std::lock_guard lock(mutex_);
  nextShowings_.push_back(script);
}

void LocalAdNetwork::SetDefaultShowing(ShowScript script) {
  std::lock_guard lock(mutex_);
  defaultShowing_ = script;
}

void LocalAdNetwork::SetShowingPresenter(std::function<void(const Showing&)> started, std::function<void()> ended) {
  std::lock_guard lock(mutex_);
  presentStarted_ = std::move(started);
  presentEnded_ = std::move(ended);
}

std::vector<std::string> LocalAdNetwork::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void LocalAdNetwork::ResetForTests() {
  {
    std::lock_guard lock(mutex_);
    // Drops events that are queued but not started. Delayed calls still waiting in the engine are
    // covered by the new generation below, which expires the reference they hold.
    queue_.clear();
    initialized_ = false;
    mediationReady_ = false;
    appId_.clear();
    loads_.clear();
    nextShowings_.clear();
    defaultShowing_ = ShowScript{};
    requests_.clear();
    presentStarted_ = nullptr;
    presentEnded_ = nullptr;
    generation_ = std::make_shared<int>(0);
  }
  // Waits for an event that was already running, so it cannot touch the video ad during its reset.
  // The lock has to be released first, because WaitIdle takes it and the worker needs it to
  // finish.
  WaitIdle();
  RewardBasedVideoAd::Instance().ResetForTests();
}

LoadScript LocalAdNetwork::LoadFor(const std::string& unitId, const std::string& kind) {
  std::lock_guard lock(mutex_);
  AppendRecent(requests_, "load " + kind + " " + unitId);
  // A script set for this very unit wins over the shared fallback entry; with neither, a
  // default-constructed script applies. Load scripts stay in place and serve repeated loads.
  if (auto own = loads_.find(unitId); own != loads_.end()) return own->second;
  if (auto any = loads_.find(""); any != loads_.end()) return any->second;
  return {};
}

ShowScript LocalAdNetwork::NextShowing(const std::string& unitId, const std::string& kind) {
  std::lock_guard lock(mutex_);
  AppendRecent(requests_, "show " + kind + " " + unitId);
  // Queued scripts are used up one per showing, in the order they were added; after that the
  // default applies.
  if (nextShowings_.empty()) return defaultShowing_;
  const ShowScript script = nextShowings_.front();
  nextShowings_.pop_front();
  return script;
}

void LocalAdNetwork::Schedule(float seconds, std::weak_ptr<void> alive, std::function<void()> event) {
  std::weak_ptr<int> generation;
  {
    std::lock_guard lock(mutex_);
    generation = generation_;
  }
  OnMainThreadAfter(seconds, [this, alive = std::move(alive), generation, event = std::move(event)]() mutable {
    // Checked when the delay ends, and again on the worker, because the ad can be destroyed or the
    // network reset between the two.
    if (alive.expired() || generation.expired()) return;
    Post([alive, generation, event = std::move(event)] {
      // Holding the state for the length of the event keeps it alive, with the mutex inside it,
      // even if a handler destroys the ad.
      const std::shared_ptr<void> held = alive.lock();
      if (held && !generation.expired()) event();
    });
    // The frame that made the event due waits for it: a run of frames then meets the same events
    // on the same frames, however busy the machine.
    WaitIdle();
  });
}

void LocalAdNetwork::Presenting(const Showing& showing) {
  std::function<void(const Showing&)> started;
  {
    std::lock_guard lock(mutex_);
    // Copied under the lock and called outside it, so a presenter may call back into the network,
    // whose methods take the same lock.
    started = presentStarted_;
  }
  if (started) started(showing);
}

void LocalAdNetwork::Presented() {
  std::function<void()> ended;
  {
    std::lock_guard lock(mutex_);
    ended = presentEnded_;
  }
  if (ended) ended();
}

void LocalAdNetwork::Post(std::function<void()> event) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(event));
    // The worker starts with the first event, so a network that never posts has no thread to join.
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  }
  wake_.notify_one();
}

// Runs events one at a time in queue order. The lock is open while an event runs, so handlers can
// use the network and others can post meanwhile.
void LocalAdNetwork::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    std::function<void()> event = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    event();
    // Frees what the event captured while the lock is open and before busy_ falls, so whoever
    // waits in WaitIdle also finds the captures gone.
    event = nullptr;
    lock.lock();
    busy_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
}

void LocalAdNetwork::WaitIdle() {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough, since the running event has already left it; busy_ covers that
  // gap. Not to be called from an event on the worker, which would be waiting for itself.
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

// --- the ad objects ---

// What the worker reads and writes of an ad; the lock is held while its events are raised, so
// the ad cannot be destroyed under a raise (recursive: a handler may destroy its own ad).
struct AdState {
  std::recursive_mutex raising;
  std::atomic<bool> loaded{false};
  std::atomic<bool> destroyed{false};
};

struct InterstitialAd::State : AdState {};
struct BannerView::State : AdState {
  std::atomic<bool> showing{false};
};
struct RewardBasedVideoAd::State : AdState {};

namespace {

// Raises `raise` on the worker `seconds` from now unless the ad was destroyed by then.
template <typename StateT>
void RaiseLater(const std::shared_ptr<StateT>& state, float seconds, std::function<void()> raise) {
  std::weak_ptr<StateT> weak = state;
  LocalAdNetwork::Instance().Schedule(seconds, state, [weak, raise = std::move(raise)] {
    const std::shared_ptr<StateT> live = weak.lock();
    if (!live) return;
    // Destroy takes the same lock, so it waits for a raise in progress, and the test below stops
    // raises that come after it. Because live is declared before the guard, the mutex outlives its
    // unlocking.
    std::lock_guard guard(live->raising);
    if (!live->destroyed) raise();
  });
}

// Loads an ad as the network's script for its unit says.
template <typename StateT, typename Ad>
void LoadAs(const std::shared_ptr<StateT>& state, Ad& ad, const std::string& unitId, const char* kind) {
  const LoadScript script = LocalAdNetwork::Instance().LoadFor(unitId, kind);
  // Cleared at once, so an ad that was ready stops being ready as soon as a new load begins, and
  // stays so if that load fails.
  state->loaded = false;
  // The raw state pointer is enough, because RaiseLater holds the state while this runs; a shared
  // one stored here would keep the state alive after its ad.
  RaiseLater(state, script.seconds, [&ad, state = state.get(), error = script.error] {
    if (error.empty()) {
      // Set before the raise, so a handler that asks IsLoaded or calls Show from the event finds
      // the ad ready.
      state->loaded = true;
      ad.OnAdLoaded.Raise();
    } else {
      ad.OnAdFailedToLoad.Raise(error);
    }
  });
}

// The close of a showing: the window's stand-in goes, then the ad says so.
template <typename StateT>
void CloseAfter(const std::shared_ptr<StateT>& state, float seconds, std::function<void()> raiseClosed) {
  // The presenter's end runs on the main thread, where it can touch the scene, while the closed
  // event goes through the worker.
  OnMainThreadAfter(seconds, [] { LocalAdNetwork::Instance().Presented(); });
  RaiseLater(state, seconds, std::move(raiseClosed));
}

}  // namespace

InterstitialAd::InterstitialAd(std::string unitId) : unitId_(std::move(unitId)), state_(std::make_shared<State>()) {}

InterstitialAd::~InterstitialAd() { Destroy(); }

void InterstitialAd::LoadAd(const AdRequest&) {
  if (state_->destroyed) return;
  LoadAs(state_, *this, unitId_, "interstitial");
}

bool InterstitialAd::IsLoaded() const { return state_->loaded && !state_->destroyed; }

void InterstitialAd::Show() {
  if (!IsLoaded()) return;
  // A load pays for one showing: a second Show does nothing until another load succeeds.
  state_->loaded = false;
  LocalAdNetwork& network = LocalAdNetwork::Instance();
  const ShowScript script = network.NextShowing(unitId_, "interstitial");
  network.Presenting({"interstitial", unitId_, script.seconds});
  RaiseLater(state_, 0.0f, [this] { OnAdOpening.Raise(); });
  if (script.end == ShowScript::End::LeftApp) {
    // Leaving the app comes halfway through, so a 10 second showing raises it at 5 seconds and
    // closes at 10.
    RaiseLater(state_, script.seconds / 2.0f, [this] { OnAdLeavingApplication.Raise(); });
  }
  CloseAfter(state_, script.seconds, [this] { OnAdClosed.Raise(); });
}

// Once this returns, no further event of the ad is raised from another thread. Repeating it
// changes nothing, so the destructor can call it after an explicit Destroy.
void InterstitialAd::Destroy() {
  std::lock_guard guard(state_->raising);
  state_->destroyed = true;
  state_->loaded = false;
}

std::string InterstitialAd::MediationAdapterClassName() const { return LocalAdNetwork::kAdapterClassName; }

BannerView::BannerView(std::string unitId, BannerSize size, BannerPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position), state_(std::make_shared<State>()) {}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest&) {
  if (state_->destroyed) return;
  LoadAs(state_, *this, unitId_, "banner");
}

void BannerView::Show() {
  // A destroyed banner cannot be shown again.
  if (!state_->destroyed) state_->showing = true;
}

void BannerView::Hide() { state_->showing = false; }

void BannerView::Destroy() {
  std::lock_guard guard(state_->raising);
  state_->destroyed = true;
  state_->showing = false;
  state_->loaded = false;
}

bool BannerView::IsLoaded() const { return state_->loaded && !state_->destroyed; }
bool BannerView::IsShowing() const { return state_->showing && !state_->destroyed; }

void BannerView::TapForTests() {
  // All three go out in a single worker event, so no other ad's event can fall between them.
  RaiseLater(state_, 0.0f, [this] {
    OnAdOpening.Raise();
    OnAdLeavingApplication.Raise();
    OnAdClosed.Raise();
  });
}

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
  static RewardBasedVideoAd video;
  return video;
}

RewardBasedVideoAd::RewardBasedVideoAd() : state_(std::make_shared<State>()) {}

// No test for a destroyed ad is needed: only ResetForTests marks a state destroyed, and it puts a
// fresh one in its place.
void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& unitId) { LoadAs(state_, *this, unitId, "rewarded"); }

bool RewardBasedVideoAd::IsLoaded() const { return state_->loaded; }

void RewardBasedVideoAd::Show() {
  if (!IsLoaded()) return;
  state_->loaded = false;
  LocalAdNetwork& network = LocalAdNetwork::Instance();
  const ShowScript script = network.NextShowing("", "rewarded");
  network.Presenting({"rewarded", "", script.seconds});
  RaiseLater(state_, 0.0f, [this] {
    OnAdOpening.Raise();
    OnAdStarted.Raise();
  });
  const auto rewarded = [this] { OnAdRewarded.Raise(LocalAdNetwork::kRewardType, 1.0); };
  const auto closed = [this] { OnAdClosed.Raise(); };
  switch (script.end) {
    case ShowScript::End::Closed:
      CloseAfter(state_, script.seconds, closed);
      break;
    case ShowScript::End::ClosedThenRewarded:
      CloseAfter(state_, script.seconds, closed);
      // With a 10 second showing and a lag of 2, the ad closes at 10 and the reward follows at 12,
      // so listeners must not take a close to mean that no reward is coming.
      RaiseLater(state_, script.seconds + script.rewardLag, rewarded);
      break;
    case ShowScript::End::RewardedThenClosed:
      // Both are due at the same moment, so the reward is scheduled first to come ahead of the
      // close.
      RaiseLater(state_, script.seconds, rewarded);
      CloseAfter(state_, script.seconds, closed);
      break;
    case ShowScript::End::LeftApp:
      RaiseLater(state_, script.seconds / 2.0f, [this] { OnAdLeavingApplication.Raise(); });
      CloseAfter(state_, script.seconds, closed);
      break;
  }
}

void RewardBasedVideoAd::ResetForTests() {
  {
    // Waits for a raise in progress. The inner scope releases this lock before the state that owns
    // it is replaced.
    std::lock_guard guard(state_->raising);
    state_->destroyed = true;
  }
  // Events of the old state are dropped with it.
  state_ = std::make_shared<State>();
  for (AdEvent<>* event : {&OnAdLoaded, &OnAdOpening, &OnAdStarted, &OnAdClosed, &OnAdLeavingApplication}) event->Clear();
  OnAdFailedToLoad.Clear();
  OnAdRewarded.Clear();
}

}  // namespace platform::ads
