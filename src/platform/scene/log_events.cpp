/*
 * Fans each log line out to the subscribed listeners from one mutex-guarded list. The writing
 * thread copies the list under the lock and walks the copy after letting go, so a listener can
 * call back into Subscribe or Unsubscribe without deadlock. A listener of the same thread is
 * called directly; for another, the line is posted to the engine's dispatcher and the listener is
 * looked up again by id when that work runs.
 */
#include "platform/scene/log_events.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

// The stack library is linked, not compiled into each user.
#define BOOST_STACKTRACE_LINK
#define BOOST_STACKTRACE_DYN_LINK
#include <boost/stacktrace.hpp>

#include "platform/scene/engine.h"

namespace platform {

void NotifyLogEvents(LogLevel level, std::string_view text);

namespace {

struct LogListener {
  LogEvents::ListenerId id;
  std::thread::id thread;
  // Shared, so a copy taken for a walk keeps the function alive even if it unsubscribes itself
  // mid-call.
  std::shared_ptr<LogEvents::Listener> listener;
};

struct LogListeners {
  std::mutex mutex;
  std::vector<LogListener> listeners;
  LogEvents::ListenerId nextId = 1;
  // Mirrors the list's size; stored under the mutex but read without it, so a line with no
  // listeners takes no lock.
  std::atomic<std::size_t> count{0};
};

LogListeners& Listeners() {
  static LogListeners listeners;
  return listeners;
}

std::shared_ptr<LogEvents::Listener> ListenerById(LogEvents::ListenerId id) {
  LogListeners& all = Listeners();
  std::lock_guard lock(all.mutex);
  for (const LogListener& l : all.listeners) {
    if (l.id == id) return l.listener;
  }
  return nullptr;
}

}  // namespace

void NotifyLogEvents(LogLevel level, std::string_view text) {
  LogListeners& all = Listeners();
  if (all.count.load(std::memory_order_acquire) == 0) return;
  // A copy, as a listener may subscribe or unsubscribe; the few a game has are copied onto the
  // stack, so a line costs no list made and dropped.
  constexpr std::size_t kFewListeners = 4;
  std::array<LogListener, kFewListeners> few;
  std::vector<LogListener> many;
  std::span<const LogListener> snapshot;
  {
    std::lock_guard lock(all.mutex);
    if (all.listeners.size() <= kFewListeners) {
      std::copy(all.listeners.begin(), all.listeners.end(), few.begin());
      snapshot = std::span<const LogListener>(few.data(), all.listeners.size());
    } else {
      many = all.listeners;
      snapshot = many;
    }
  }
  const std::thread::id self = std::this_thread::get_id();
  std::string stack;
  for (const LogListener& l : snapshot) {
    if (l.thread == self) {
      (*l.listener)(level, std::string(text), std::string());
      continue;
    }
    // With no engine there is no queue to post to, so this listener misses the line.
    Engine* engine = Engine::CurrentOrNull();
    if (engine == nullptr) continue;
    // Symbolizing costs: the routine lines of workers go without their stack.
    if (stack.empty() && level != LogLevel::Info) stack = LogEvents::CurrentStack(1);
    // Captures the id, not the listener: one unsubscribed before the work runs is not found, and
    // the line is dropped.
    engine->Dispatcher().Post([id = l.id, level, line = std::string(text), stack] {
      if (std::shared_ptr<LogEvents::Listener> listener = ListenerById(id)) (*listener)(level, line, stack);
    });
  }
}

LogEvents::ListenerId LogEvents::Subscribe(Listener listener) {
  LogListeners& all = Listeners();
  std::lock_guard lock(all.mutex);
  const ListenerId id = all.nextId++;
  all.listeners.push_back({id, std::this_thread::get_id(), std::make_shared<Listener>(std::move(listener))});
  all.count.store(all.listeners.size(), std::memory_order_release);
  return id;
}

void LogEvents::Unsubscribe(ListenerId id) {
  LogListeners& all = Listeners();
  std::lock_guard lock(all.mutex);
  std::erase_if(all.listeners, [id](const LogListener& l) { return l.id == id; });
  all.count.store(all.listeners.size(), std::memory_order_release);
}

// Skips one frame more than asked and keeps at most 64: a skip of 1 leaves out this function and
// its caller.
std::string LogEvents::CurrentStack(int skip) {
  // This function's own frame is not part of the caller's stack.
  return boost::stacktrace::to_string(boost::stacktrace::stacktrace(static_cast<std::size_t>(skip) + 1, 64));
}

// nextId goes on counting, so work still posted for an old id cannot reach a later listener.
void LogEvents::ResetForTests() {
  LogListeners& all = Listeners();
  std::lock_guard lock(all.mutex);
  all.listeners.clear();
  all.count.store(0, std::memory_order_release);
}

}  // namespace platform
