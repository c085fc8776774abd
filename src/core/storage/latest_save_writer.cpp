#include "core/storage/latest_save_writer.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <limits>
#include <mutex>
#include <stop_token>

#include "platform/frame/dispatcher.h"
#include "platform/frame/routine.h"
#include "platform/scene/disk_clock.h"
#include "platform/scene/engine.h"
#include "platform/scene/worker.h"

namespace Quenfold {

struct LatestSaveWriter::State {
  std::string threadName;
  WriteFn write;
  WriteFn quickWrite;
  ErrorFn onError;
  double interval = 0.0;

  // Main thread only.
  MakeFn waiting;
  // When the last save started, on the disk's clock, while the engine here was live.
  const platform::Engine* clockOf = nullptr;
  double lastStart = -std::numeric_limits<double>::infinity();
  std::chrono::steady_clock::time_point lastStartReal;
  // Alive while a routine waits for the end of the interval; it dies with its engine's routines.
  std::weak_ptr<void> trailing;

  // Shared with the worker.
  mutable std::mutex mutex;
  std::condition_variable idle;
  std::optional<std::string> pending;
  bool running = false;
  // After its last write a worker waits a while for the next save, so the saves of a busy spell
  // share one thread instead of starting one each. It belongs to the engine that started it,
  // which stops it when it joins its workers. None while no worker waits or writes.
  std::condition_variable_any wake;
  const platform::Engine* workerEngine = nullptr;
  // Which worker is the current one; an older one still waiting leaves when it sees a newer.
  std::uint64_t workerGeneration = 0;

  std::optional<std::string> WriteGuarded(const std::string& bytes, const PostFn& toMainThread) {
    try {
      write(bytes, toMainThread);
      return std::nullopt;
    } catch (const std::exception& e) {
      return std::string(e.what());
    } catch (...) {
      return std::string("unknown error");
    }
  }

  // Runs the waiting maker; a maker that throws is reported as a failed save.
  std::optional<std::string> TakeWaiting() {
    if (!waiting) return std::nullopt;
    MakeFn make = std::move(waiting);
    waiting = nullptr;
    try {
      return make();
    } catch (const std::exception& e) {
      if (onError) onError(e.what());
    } catch (...) {
      if (onError) onError("unknown error");
    }
    return std::nullopt;
  }

  // Whether the save in flight started a whole interval ago by the wall clock too. A sped-up
  // run passes many intervals of its clock while one save is written; it need not wait for
  // the disk, or it would run at the disk's pace.
  bool LagsBehind() {
    {
      std::lock_guard lock(mutex);
      if (!running) return false;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - lastStartReal).count() >= interval;
  }

  // Writes the waiting save, if any, on this thread, after every save already started.
  void FlushHere() {
    std::optional<std::string> bytes = TakeWaiting();
    WaitIdle();
    if (!bytes) return;
    if (platform::Engine* engine = platform::Engine::CurrentOrNull()) {
      clockOf = engine;
      lastStart = platform::DiskClock::Now();
    }
    PostFn here = [](std::function<void()> work) { work(); };
    if (std::optional<std::string> error = WriteGuarded(*bytes, here)) {
      if (onError) onError(*error);
    }
  }

  void WaitIdle() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return !running; });
  }

  // How long a worker waits for the next save before its thread ends.
  static constexpr std::chrono::seconds kLinger{1};

  // Worker loop: writes until nothing is waiting, then waits a while for more. Errors go to the
  // engine's main thread.
  static void Drain(const std::shared_ptr<State>& self, platform::MainThreadDispatcher* dispatcher,
                    std::uint64_t generation) {
    const std::stop_token stop = platform::ThisWorkersStopToken();
    std::unique_lock lock(self->mutex);
    for (;;) {
      if (self->pending) {
        std::string bytes = std::move(*self->pending);
        self->pending.reset();
        lock.unlock();
        PostFn toMainThread = [dispatcher](std::function<void()> work) { dispatcher->Post(std::move(work)); };
        if (std::optional<std::string> error = self->WriteGuarded(bytes, toMainThread)) {
          if (self->onError) dispatcher->Post([onError = self->onError, e = std::move(*error)] { onError(e); });
        }
        lock.lock();
        continue;
      }
      self->running = false;
      self->idle.notify_all();
      const bool woken = self->wake.wait_for(lock, stop, kLinger, [&] {
        return self->pending.has_value() || self->workerGeneration != generation;
      });
      // A newer worker took over: it is not this one's to reset.
      if (self->workerGeneration != generation) return;
      if (!woken) {
        self->workerEngine = nullptr;
        return;
      }
    }
  }

  // Makes the waiting save's bytes and hands them to the worker.
  static void Start(const std::shared_ptr<State>& self, platform::Engine& engine) {
    std::optional<std::string> bytes = self->TakeWaiting();
    if (!bytes) return;
    self->clockOf = &engine;
    self->lastStart = platform::DiskClock::Now();
    self->lastStartReal = std::chrono::steady_clock::now();
    std::lock_guard lock(self->mutex);
    self->pending = std::move(*bytes);
    if (self->running) return;  // the running worker picks it up
    self->running = true;
    if (self->workerEngine == &engine) {
      // This engine's worker waits for it.
      self->wake.notify_all();
      return;
    }
    // A worker of another engine still waiting leaves; one of this engine's writes.
    const std::uint64_t generation = ++self->workerGeneration;
    if (self->workerEngine != nullptr) self->wake.notify_all();
    self->workerEngine = &engine;
    platform::MainThreadDispatcher* dispatcher = &engine.Dispatcher();
    try {
      // The engine keeps the worker and stops and joins it before its dispatcher goes away.
      platform::StartWorker(self->threadName, [self, dispatcher, generation] { Drain(self, dispatcher, generation); });
    } catch (...) {
      self->running = false;
      self->pending.reset();
      self->workerEngine = nullptr;
      throw;
    }
  }

  // A routine wakes on the frame its time is reached; the sums may differ in the last bits.
  static constexpr double kSlack = 1e-6;

  // An engine that ends while the save waits (a bounded run ends without a quit) destroys the
  // routine: the save is written then, on the ending engine's thread, instead of being lost.
  struct WriteIfDropped {
    std::weak_ptr<State> state;
    bool due = false;
    ~WriteIfDropped() {
      if (due) return;
      try {
        if (std::shared_ptr<State> self = state.lock()) self->FlushHere();
      } catch (...) {
        // An error handler that throws while the engine ends: the save is lost, not the process.
      }
    }
  };

  static platform::Routine StartWhenDue(std::weak_ptr<State> state, std::shared_ptr<void> ticket, double due) {
    WriteIfDropped dropped{state};
    do {
      co_await platform::NextFrame{};
    } while (platform::DiskClock::Now() + kSlack < due);
    dropped.due = true;
    ticket.reset();
    std::shared_ptr<State> self = state.lock();
    platform::Engine* engine = platform::Engine::CurrentOrNull();
    if (self && engine) StartIfDue(self, *engine);
  }

  // Starts the waiting save unless one started less than an interval ago; then it starts at the
  // end of that interval.
  static void StartIfDue(const std::shared_ptr<State>& self, platform::Engine& engine) {
    if (!self->waiting) return;
    if (self->interval > 0.0) {
      const double since = self->clockOf == &engine ? platform::DiskClock::Now() - self->lastStart
                                                    : std::numeric_limits<double>::infinity();
      if (since + kSlack < self->interval) {
        if (self->trailing.expired()) {
          auto ticket = std::make_shared<int>(0);
          self->trailing = ticket;
          engine.StartRoutine(StartWhenDue(self, ticket, self->lastStart + self->interval));
        }
        return;
      }
      // The save before is still being written a whole interval later: the disk is slower than
      // the game. Waiting for it keeps what a crash can lose within about an interval of play;
      // a save takes far less than that.
      if (self->LagsBehind()) self->WaitIdle();
    }
    Start(self, engine);
  }
};

LatestSaveWriter::LatestSaveWriter(std::string threadName, WriteFn write, ErrorFn onError, double intervalSeconds)
    : state_(std::make_shared<State>()) {
  state_->threadName = std::move(threadName);
  state_->write = std::move(write);
  state_->onError = std::move(onError);
  state_->interval = intervalSeconds;
}

LatestSaveWriter::~LatestSaveWriter() { Flush(); }

void LatestSaveWriter::Submit(std::string bytes) {
  Request([bytes = std::move(bytes)]() mutable -> std::optional<std::string> { return std::move(bytes); });
}

void LatestSaveWriter::Request(MakeFn make) {
  state_->waiting = std::move(make);
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  if (engine == nullptr) {
    // No frame loop to hand work back to: write here, after any save still in flight.
    Flush();
    return;
  }
  State::StartIfDue(state_, *engine);
}

void LatestSaveWriter::Discard() { state_->waiting = nullptr; }

void LatestSaveWriter::StartNow() {
  if (!state_->waiting) return;
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  if (engine == nullptr) {
    Flush();
    return;
  }
  State::Start(state_, *engine);
}

void LatestSaveWriter::Flush() { state_->FlushHere(); }

void LatestSaveWriter::SetQuickWrite(WriteFn write) { state_->quickWrite = std::move(write); }

void LatestSaveWriter::FlushQuickly() {
  State& state = *state_;
  if (!state.quickWrite) {
    Flush();
    return;
  }
  std::optional<std::string> bytes = state.TakeWaiting();
  // A durable save in flight would land after the quick one and take the file back.
  state.WaitIdle();
  if (!bytes) return;
  PostFn here = [](std::function<void()> work) { work(); };
  try {
    state.quickWrite(*bytes, here);
  } catch (...) {
    // The durable write, here and now, reports what fails.
    state.waiting = [b = std::move(*bytes)]() mutable -> std::optional<std::string> { return std::move(b); };
    Flush();
    return;
  }
  // The same bytes reach the disk for good with the next interval's save, unless a newer request
  // replaces them first.
  Submit(std::move(*bytes));
}

void LatestSaveWriter::WaitForWrites() { state_->WaitIdle(); }

bool LatestSaveWriter::Busy() const {
  std::lock_guard lock(state_->mutex);
  return state_->running;
}

}  // namespace Quenfold
