/*
 * Each trigger kills the tween still waiting and starts a new one, which reaches the callback
 * through FinalStep; ForceFinish takes that path at once.
 */
#include "core/time/debounce_callback.h"

#include "platform/tween/tween_system.h"

namespace Quenfold {

DebounceCallback::DebounceCallback(std::function<void()> callback_, float throttleTime_, std::string debugName_)
    : ThrottleCallback(std::move(callback_), std::move(debugName_)) {
  throttleTime = throttleTime_;
}

DebounceCallback::~DebounceCallback() {
  // The delayed call holds this, so it must not outlive the object.
  if (platform::TweenSystem::CurrentOrNull() != nullptr) timer.Kill();
}

bool DebounceCallback::IsPending() const {
  return platform::TweenSystem::CurrentOrNull() != nullptr && timer.IsActive();
}

void DebounceCallback::Trigger() {
  if (debug) DebugLog("Trigger " + debugName);
  bool pending = IsPending();
  // A trigger counts as ignored when it replaces a wait already running.
  SetIgnoredTrigger(pending);
  if (pending) timer.Kill();
  if (platform::TweenSystem::CurrentOrNull() == nullptr) {
    FinalStep();
    return;
  }
  // Real time, so a frozen time scale does not hold back a save.
  timer = DelayedCall(throttleTime, [this] { FinalStep(); }, true);
  timer.SetId("DebounceCallback" + debugName);
  if (debug) DebugLog("OnPlay " + debugName);
}

void DebounceCallback::ForceFinish() { FinalStep(); }

void DebounceCallback::FinalStep() {
  if (IsPending()) timer.Kill();
  // Cleared before the callback, so a Trigger made inside it keeps its new timer.
  timer = platform::Tween();
  if (debug) DebugLog("ActuallyCallTheCallback " + debugName);
  if (callback) callback();
}

}  // namespace Quenfold
