#include "platform/frame/dispatcher.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/system/log_sink.h"

namespace platform {

void MainThreadDispatcher::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
  posted_.store(true, std::memory_order_release);
}

void MainThreadDispatcher::Drain() {
  // A work item may drain again (a modal wait pumping the queue): the nested call takes a batch
  // of its own, so the outer one goes on over its own items.
  if (!posted_.load(std::memory_order_acquire)) return;
  std::vector<std::function<void()>> nested;
  std::vector<std::function<void()>>& batch = draining_ ? nested : running_;
  {
    std::lock_guard lock(mutex_);
    posted_.store(false, std::memory_order_relaxed);
    if (queue_.empty()) return;
    batch.swap(queue_);
  }
  const bool outermost = !draining_;
  draining_ = true;
  for (auto& work : batch) {
    try {
      work();
    } catch (const std::exception& e) {
      LogSink::Write(LogLevel::Exception, std::string("Main-thread work failed: ") + e.what());
    } catch (...) {
      LogSink::Write(LogLevel::Exception, "Main-thread work failed with an unknown exception");
    }
  }
  if (outermost) draining_ = false;
  // Keeps the capacity for the next frame. Drain is only called on the main thread, so running_
  // needs no lock.
  batch.clear();
}

std::size_t MainThreadDispatcher::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace platform
