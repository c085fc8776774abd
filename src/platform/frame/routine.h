#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace platform {

using RoutineId = std::uint64_t;  // 0 means none
namespace detail {
struct RoutineSlot;
}

// A routine resumed on later frames, written as a C++20 coroutine:
//
//   Routine Blink(Image* image) {
//     for (;;) { image->Toggle(); co_await Seconds(0.5f); }
//   }
//   component->StartRoutine(Blink(image));
//
// A Routine object owns its coroutine frame until it is started; the engine then owns it. The
// first step runs inside the start call. `co_await OtherRoutine()` runs the other routine nested
// (its first step at once) and goes on when it ends. Stopping a routine destroys its frame and
// every nested frame, so locals are released at once.
class Routine {
 public:
  struct promise_type;
  using CoroutineHandle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(CoroutineHandle finished) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    detail::RoutineSlot* slot = nullptr;
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
    std::exception_ptr error;

    Routine get_return_object() noexcept { return Routine(CoroutineHandle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };

  // Awaiting a routine inside another routine.
  struct NestedAwaiter {
    CoroutineHandle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(CoroutineHandle parent) noexcept;
    void await_resume() const;  // rethrows what the nested routine threw
  };

  Routine() = default;
  explicit Routine(CoroutineHandle handle) noexcept : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }
  NestedAwaiter operator co_await() const noexcept { return NestedAwaiter{handle_}; }

  // Hands the frame over (used by the scheduler).
  CoroutineHandle Release() noexcept {
    auto h = handle_;
    handle_ = {};
    return h;
  }

 private:
  CoroutineHandle handle_;
};

// Waits until the next frame's routine step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoroutineHandle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits this many seconds of game time (follows the time scale); at least one frame.
struct Seconds {
  explicit Seconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoroutineHandle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits this many seconds of real time (ignores the time scale); at least one frame.
struct SecondsRealtime {
  explicit SecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoroutineHandle h) const noexcept;
  void await_resume() const noexcept {}
};

// Goes on at once when the condition already holds, otherwise checks it once a frame.
struct Until {
  explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::CoroutineHandle h) noexcept;
  void await_resume() const noexcept {}
};

}  // namespace platform
