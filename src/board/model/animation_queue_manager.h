#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/scene/handle.h"

namespace platform {
class Engine;
class SceneObject;
}

namespace Quenfold {

// Runs callbacks one frame later; the board returns its move payloads to their pools through it.
// It hooks itself into the live engine's frame. Queued work is kept in reused lists, so waiting
// a frame does not allocate once they have grown.
class AnimationQueueManager {
 public:
  static AnimationQueueManager& Instance();

  // Runs the callback on the next frame. A missing callback raises "WaitOneFrame callback is
  // null!". Without a live engine there are no frames and the callback runs at once.
  void WaitOneFrame(std::function<void()> callback);

  // Calls back one frame after the target has no child any more (at once without a target, one
  // frame later when it is gone). With a time-out above 0 the wait ends once more than that many
  // seconds have passed with children left: the time-out callback runs instead of the callback.
  // A missing callback raises "WaitUntilTransformIsEmpty callback is null!".
  void WaitUntilTransformIsEmpty(platform::SceneObject* target, std::function<void()> callback, float timeout = 0.0f,
                                 std::function<void()> timeoutCallback = {});

  // Work queued under an engine that has gone since is overdue: it runs now.
  void RunStaleWork();

  std::size_t Pending() const { return pending_.size() + waits_.size(); }

 private:
  AnimationQueueManager() = default;

  struct Item {
    std::int64_t frame;
    std::function<void()> callback;
  };

  struct EmptyWait {
    platform::Handle<platform::SceneObject> target;
    std::function<void()> callback;
    float timeout;
    std::function<void()> timeoutCallback;
    float startTime;
    // The frame at which the callback runs, once the target was seen empty; -1 before.
    std::int64_t dueFrame;
  };

  bool HookedTo(platform::Engine& engine) const;
  // The engine whose frames run the work, hooked on first use; none without one.
  platform::Engine* LiveEngine();
  // True when the wait is over.
  bool Poll(EmptyWait& wait, std::int64_t frame, float now);
  void Hook(platform::Engine& engine);
  void RunDue();
  void RunAll();
  // Work queued: the hook, asleep while there was none, runs again.
  void Wake() {
    if (asleep_) WakeHook();
  }
  void WakeHook();

  std::vector<Item> pending_;
  std::vector<Item> running_;
  std::vector<EmptyWait> waits_;
  std::vector<EmptyWait> polling_;
  platform::Engine* engine_ = nullptr;
  int hookId_ = 0;
  bool asleep_ = false;
  // The hooked engine's scene root; a new engine has a new one, even at the same address.
  std::shared_ptr<const bool> rootAlive_;
  const bool* rootToken_ = nullptr;
};

}  // namespace Quenfold
