#include "core/storage/latest_save_writer.h"

#include <condition_variable>
#include <exception>
#include <mutex>

#include "platform/frame/dispatcher.h"
#include "platform/scene/engine.h"
#include "platform/scene/worker.h"

namespace Quenfold {

struct LatestSaveWriter::State {
  std::string threadName;
  WriteFn write;
  ErrorFn onError;

  mutable std::mutex mutex;
  std::condition_variable idle;
  std::optional<std::string> pending;
  bool running = false;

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

  // Worker loop: writes until nothing is waiting. Errors go to the engine's main thread.
  static void Drain(const std::shared_ptr<State>& self, platform::MainThreadDispatcher* dispatcher) {
    for (;;) {
      std::string bytes;
      {
        std::lock_guard lock(self->mutex);
        if (!self->pending) {
          self->running = false;
          self->idle.notify_all();
          return;
        }
        bytes = std::move(*self->pending);
        self->pending.reset();
      }
      PostFn toMainThread = [dispatcher](std::function<void()> work) { dispatcher->Post(std::move(work)); };
      if (std::optional<std::string> error = self->WriteGuarded(bytes, toMainThread)) {
        if (self->onError) dispatcher->Post([onError = self->onError, e = std::move(*error)] { onError(e); });
      }
    }
  }
};

LatestSaveWriter::LatestSaveWriter(std::string threadName, WriteFn write, ErrorFn onError)
    : state_(std::make_shared<State>()) {
  state_->threadName = std::move(threadName);
  state_->write = std::move(write);
  state_->onError = std::move(onError);
}

LatestSaveWriter::~LatestSaveWriter() { Flush(); }

void LatestSaveWriter::Submit(std::string bytes) {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  if (engine == nullptr) {
    // No frame loop to hand work back to: write here, after any save still in flight.
    Flush();
    PostFn here = [](std::function<void()> work) { work(); };
    if (std::optional<std::string> error = state_->WriteGuarded(bytes, here)) {
      if (state_->onError) state_->onError(*error);
    }
    return;
  }
  std::lock_guard lock(state_->mutex);
  state_->pending = std::move(bytes);
  if (state_->running) return;  // the running worker picks it up
  state_->running = true;
  platform::MainThreadDispatcher* dispatcher = &engine->Dispatcher();
  try {
    // The engine keeps the worker and joins it before its dispatcher goes away.
    platform::StartWorker(state_->threadName, [self = state_, dispatcher] { State::Drain(self, dispatcher); });
  } catch (...) {
    state_->running = false;
    state_->pending.reset();
    throw;
  }
}

void LatestSaveWriter::Flush() {
  std::unique_lock lock(state_->mutex);
  state_->idle.wait(lock, [this] { return !state_->running; });
}

bool LatestSaveWriter::Busy() const {
  std::lock_guard lock(state_->mutex);
  return state_->running;
}

}  // namespace Quenfold
