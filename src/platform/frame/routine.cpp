/*
 * Moves control between coroutines and records in a RoutineSlot what a suspended routine waits
 * for. Nested routines share their parent's slot, whose current handle names the innermost one,
 * the place to resume. The time-based waits read the clock through the slot.
 */
#include "platform/frame/routine.h"

#include <exception>
#include <utility>

#include "platform/frame/routine_scheduler.h"
#include "platform/frame/time.h"

namespace platform {

using detail::RoutineSlot;
using detail::WaitKind;

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// A nested routine hands control straight back to its parent, which becomes current again. An
// outermost one marks the slot finished and returns to whoever resumed it; its frame stays until
// destroyed.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(CoroutineHandle finished) noexcept {
  promise_type& p = finished.promise();
  if (p.continuation) {
    if (p.slot != nullptr) p.slot->current = p.continuation;
    return p.continuation;
  }
  if (p.slot != nullptr) p.slot->finished = true;
  return std::noop_coroutine();
}

// The child takes over the slot before its first step, so a wait inside it is recorded there.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(CoroutineHandle parent) noexcept {
  promise_type& child_promise = child.promise();
  child_promise.slot = parent.promise().slot;
  child_promise.continuation = parent;
  if (child_promise.slot != nullptr) child_promise.slot->current = child;
  return child;
}

void Routine::NestedAwaiter::await_resume() const {
  if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

namespace {

RoutineSlot* SlotOf(Routine::CoroutineHandle h) { return h.promise().slot; }

// Without a slot nothing is recorded, and the routine just stays suspended.
void Wait(Routine::CoroutineHandle h, WaitKind kind, double until) {
  if (RoutineSlot* slot = SlotOf(h)) {
    slot->current = h;
    slot->wait = kind;
    slot->until = until;
  }
}

}  // namespace

void NextFrame::await_suspend(Routine::CoroutineHandle h) const noexcept {
  Wait(h, WaitKind::NextFrame, 0.0);
}

void Seconds::await_suspend(Routine::CoroutineHandle h) const noexcept {
  const RoutineSlot* slot = SlotOf(h);
  const double now = slot != nullptr ? slot->time->TimeSinceStartPrecise() : 0.0;
  // The deadline is absolute: Seconds(0.5f) awaited at 2.0 ends at 2.5.
  Wait(h, WaitKind::GameTime, now + seconds);
}

void SecondsRealtime::await_suspend(Routine::CoroutineHandle h) const noexcept {
  const RoutineSlot* slot = SlotOf(h);
  const double now = slot != nullptr ? slot->time->RealtimeSinceStartupPrecise() : 0.0;
  Wait(h, WaitKind::RealTime, now + seconds);
}

void Until::await_suspend(Routine::CoroutineHandle h) noexcept {
  Wait(h, WaitKind::Condition, 0.0);
  if (RoutineSlot* slot = SlotOf(h)) slot->condition = std::move(condition);
}

}  // namespace platform
