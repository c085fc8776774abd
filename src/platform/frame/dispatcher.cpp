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
}

void MainThreadDispatcher::Drain() {
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return;
    running_.swap(queue_);
  }
  for (auto& work : running_) {
    try {
      work();
    } catch (const std::exception& e) {
      LogSink::Write(LogLevel::Exception, std::string("Main-thread work failed: ") + e.what());
    } catch (...) {
      LogSink::Write(LogLevel::Exception, "Main-thread work failed with an unknown exception");
    }
  }
  // Keeps the capacity for the next frame. Drain is only called on the main thread, so running_
  // needs no lock.
  running_.clear();
}

std::size_t MainThreadDispatcher::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace platform
