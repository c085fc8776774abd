#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// Work handed to the main thread from any thread. The engine drains it once a frame, before the
// routines and updates; work posted while draining runs on the next frame.
class MainThreadDispatcher {
 public:
  void Post(std::function<void()> work);
  // Runs what was queued before the call, in posting order. A throwing item is logged and the
  // rest still run. Work may call Drain again; that runs what was queued meanwhile.
  void Drain();
  std::size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  // Set with the queue under the lock; a frame with nothing posted drains without taking it.
  std::atomic<bool> posted_{false};
  std::vector<std::function<void()>> queue_;
  std::vector<std::function<void()>> running_;  // reused, so draining does not allocate
  bool draining_ = false;
};

}  // namespace platform
