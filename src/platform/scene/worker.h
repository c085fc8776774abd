#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

namespace platform {

// A named thread running one job. The name shows in debuggers (cut to the system's 15 bytes).
// An exception thrown by the job is logged, not propagated.
class Worker {
 public:
  Worker(std::string name, std::function<void()> job);
  ~Worker();  // joins
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  const std::string& Name() const { return name_; }
  bool Finished() const { return finished_->load(std::memory_order_acquire); }
  void Join();  // from any thread but the worker's own; asks the job to stop first

 private:
  std::string name_;
  // Shared with the thread: the job may drop the last reference to the worker, and the flag is
  // set after that.
  std::shared_ptr<std::atomic<bool>> finished_ = std::make_shared<std::atomic<bool>>(false);
  std::mutex joinMutex_;
  std::jthread thread_;
};

// Starts a worker owned jointly by the caller and the current engine, which joins every worker
// still running when it is destroyed (or on Engine::JoinWorkers). Throws when no engine is live.
std::shared_ptr<Worker> StartWorker(std::string name, std::function<void()> job);

// On a worker's thread, the token that is stopped when the worker is joined: a job that waits
// for more work stops waiting then. A token that never stops elsewhere.
std::stop_token ThisWorkersStopToken();

}  // namespace platform
