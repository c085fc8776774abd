#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
class Engine;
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

  // Work queued under an engine that has gone since is overdue: it runs now.
  void RunStaleWork();

  std::size_t Pending() const { return pending_.size(); }

 private:
  AnimationQueueManager() = default;

  struct Item {
    std::int64_t frame;
    std::function<void()> callback;
  };

  bool HookedTo(platform::Engine& engine) const;
  void Hook(platform::Engine& engine);
  void RunDue();
  void RunAll();

  std::vector<Item> pending_;
  std::vector<Item> running_;
  platform::Engine* engine_ = nullptr;
  // The hooked engine's scene root; a new engine has a new one, even at the same address.
  std::shared_ptr<const bool> rootAlive_;
  const bool* rootToken_ = nullptr;
};

}  // namespace Quenfold
