#include "platform/scene/worker.h"

#include <exception>
#include <pthread.h>
#include <utility>

#include "platform/scene/engine.h"
#include "platform/system/log_sink.h"

namespace platform {

namespace {
thread_local std::stop_token thisWorkersStop;
}  // namespace

std::stop_token ThisWorkersStopToken() { return thisWorkersStop; }

Worker::Worker(std::string name, std::function<void()> job) : name_(std::move(name)) {
  thread_ = std::jthread([this, finished = finished_, job = std::move(job)](std::stop_token stop) mutable {
    thisWorkersStop = std::move(stop);
    // Linux keeps at most 15 bytes of a thread's name.
    const std::string shortName = name_.substr(0, 15);
    pthread_setname_np(pthread_self(), shortName.c_str());
    try {
      if (job) job();
    } catch (const std::exception& e) {
      LogSink::Write(LogLevel::Exception, "Worker " + name_ + " failed: " + e.what());
    } catch (...) {
      LogSink::Write(LogLevel::Exception, "Worker " + name_ + " failed with an unknown exception");
    }
    // Drop the job's captures on this thread, before the worker counts as finished. They may
    // hold the last reference to the worker: `this` is not touched after.
    job = nullptr;
    finished->store(true, std::memory_order_release);
  });
}

// The last owner may be the job itself; a thread cannot join itself, so it is let go.
Worker::~Worker() {
  if (thread_.joinable() && thread_.get_id() == std::this_thread::get_id()) {
    thread_.detach();
    return;
  }
  Join();
}

void Worker::Join() {
  std::lock_guard lock(joinMutex_);
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) {
    thread_.request_stop();
    thread_.join();
  }
}

std::shared_ptr<Worker> StartWorker(std::string name, std::function<void()> job) {
  Engine& engine = Engine::Current();
  auto worker = std::make_shared<Worker>(std::move(name), std::move(job));
  engine.AddWorker(worker);
  return worker;
}

}  // namespace platform
