/*
 * Delays callbacks to a later frame by running them from a draw hook on the current engine.
 * Requests go through LiveEngine, which first flushes work left from an engine that is gone and
 * then hooks the present one. Each frame RunDue handles the waits for emptied objects and then the
 * one-frame items, and the hook goes to sleep once both lists are empty. Without a usable engine,
 * callbacks run inside the request itself, so callers must be ready for that.
 */
#include "board/model/animation_queue_manager.h"

#include <exception>

#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/scene/engine.h"
#include "platform/frame/time.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

namespace {

// Stops any exception here, so one failing callback neither skips the rest of its batch nor leaves
// the working lists uncleared.
void RunGuarded(std::function<void()>& callback) {
  try {
    callback();
  } catch (const std::exception& e) {
    Logger::Exception(e);
  } catch (...) {
    Logger::Error("WaitOneFrame callback failed with an unknown exception");
  }
}

}  // namespace

AnimationQueueManager& AnimationQueueManager::Instance() {
  static AnimationQueueManager instance;
  return instance;
}

// The address of the engine is not enough, since a new one may be built at the same place. Holding
// rootAlive_ keeps the old flag's memory in use, so a new root cannot come up with the same token.
bool AnimationQueueManager::HookedTo(platform::Engine& engine) const {
  // An engine taking its scene down may have no root left to ask.
  return engine_ == &engine && !engine.TearingDown() && rootAlive_ && *rootAlive_ &&
         rootToken_ == engine.Root().Liveness().get();
}

void AnimationQueueManager::Hook(platform::Engine& engine) {
  engine_ = &engine;
  rootAlive_ = engine.Root().Liveness();
  rootToken_ = rootAlive_.get();
  asleep_ = false;
  // Most frames have nothing queued: the hook sleeps until work comes.
  hookId_ = engine.AddDrawHook([this] {
    RunDue();
    // Work queued by a callback during RunDue keeps the hook awake. The null check is needed
    // because such a callback can reach RunStaleWork, which clears engine_.
    if (waits_.empty() && pending_.empty() && engine_ != nullptr) {
      asleep_ = true;
      engine_->SetDrawHookAsleep(hookId_, true);
    }
  });
}

void AnimationQueueManager::WakeHook() {
  asleep_ = false;
  if (engine_ != nullptr) engine_->SetDrawHookAsleep(hookId_, false);
}

void AnimationQueueManager::RunStaleWork() {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  if (engine_ && (!engine || !HookedTo(*engine))) {
    // The hook state is cleared before the callbacks run, so a callback that queues work does not
    // enter this branch again and can hook a new engine.
    engine_ = nullptr;
    rootAlive_.reset();
    rootToken_ = nullptr;
    RunAll();
  }
}

platform::Engine* AnimationQueueManager::LiveEngine() {
  RunStaleWork();
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  // An engine taking its scene down draws no more frames: work asked for then runs at once.
  if (engine && engine->TearingDown()) return nullptr;
  if (engine && !engine_) Hook(*engine);
  return engine;
}

void AnimationQueueManager::WaitOneFrame(std::function<void()> callback) {
  if (!callback) throw Exception("WaitOneFrame callback is null!");
  platform::Engine* engine = LiveEngine();
  if (!engine) {
    RunGuarded(callback);
    return;
  }
  pending_.push_back(Item{engine->GetTime().FrameCount(), std::move(callback)});
  Wake();
}

void AnimationQueueManager::WaitUntilTransformIsEmpty(platform::SceneObject* target, std::function<void()> callback,
                                                      float timeout, std::function<void()> timeoutCallback) {
  if (!target) {
    if (callback) RunGuarded(callback);
    return;
  }
  if (!callback) throw Exception("WaitUntilTransformIsEmpty callback is null!");
  platform::Engine* engine = LiveEngine();
  if (!engine) {
    RunGuarded(callback);
    return;
  }
  const platform::Time& time = engine->GetTime();
  // An already empty target seen in frame 10 is due in frame 11. Otherwise -1 leaves it to Poll to
  // notice when the children are gone.
  const std::int64_t due = target->ChildCount() == 0 ? time.FrameCount() + 1 : -1;
  waits_.push_back(EmptyWait{target, std::move(callback), timeout, std::move(timeoutCallback), time.TimeSinceStart(), due});
  Wake();
}

bool AnimationQueueManager::Poll(EmptyWait& wait, std::int64_t frame, float now) {
  platform::SceneObject* target = wait.target.Get();
  // A target that is gone ends the wait with the normal callback. Once dueFrame is set only the
  // frame number counts: children added later do not cancel it, and the time-out no longer
  // applies.
  if (!target || (wait.dueFrame >= 0 && frame >= wait.dueFrame)) {
    RunGuarded(wait.callback);
    return true;
  }
  if (wait.dueFrame >= 0) return false;
  if (target->ChildCount() == 0) {
    wait.dueFrame = frame + 1;
    return false;
  }
  // Children that never leave would hold the wait for ever: it ends at its time-out.
  if (wait.timeout > 0.0f && now - wait.startTime > wait.timeout) {
    if (wait.timeoutCallback) RunGuarded(wait.timeoutCallback);
    return true;
  }
  return false;
}

void AnimationQueueManager::RunDue() {
  if (!waits_.empty()) {
    const platform::Time& time = engine_->GetTime();
    // Iterating over the swapped-out list lets callbacks add waits without moving the elements
    // being visited. Unfinished waits are moved back into waits_.
    std::swap(waits_, polling_);
    for (EmptyWait& wait : polling_) {
      if (!Poll(wait, time.FrameCount(), time.TimeSinceStart())) waits_.push_back(std::move(wait));
    }
    polling_.clear();
  }
  if (pending_.empty()) return;
  const std::int64_t now = engine_->GetTime().FrameCount();
  // Callbacks may queue more work; it lands in pending_ and waits for a later frame.
  std::swap(pending_, running_);
  for (Item& item : running_) {
    // An item queued in frame 10 is kept if the hook runs in frame 10, and runs in frame 11.
    if (item.frame < now) {
      RunGuarded(item.callback);
    } else {
      pending_.push_back(std::move(item));
    }
  }
  running_.clear();
}

// Frames, targets and time-outs are ignored here, and waits end with their normal callback. The
// loops repeat because callbacks may queue more.
void AnimationQueueManager::RunAll() {
  while (!waits_.empty()) {
    std::swap(waits_, polling_);
    for (EmptyWait& wait : polling_) RunGuarded(wait.callback);
    polling_.clear();
  }
  while (!pending_.empty()) {
    std::swap(pending_, running_);
    for (Item& item : running_) RunGuarded(item.callback);
    running_.clear();
  }
}

}  // namespace Quenfold
