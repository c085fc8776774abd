/*
 * Runs a countdown measured against real time and a timer stepped by a tween. Both turn their
 * seconds into a display span, a refresh period and listener calls through
 * RecalculateDisplayPeriods. The countdown works out the remaining seconds anew from the recorded
 * start on each Refresh, so late ticks do not add up. Starting and stopping the tick goes through
 * virtual methods, which is how the timer puts its tween in place of the repeating call.
 */
#include "core/time/smarter_countdown.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/core.h>

#include "core/util/exceptions.h"
#include "platform/scene/engine.h"

namespace Quenfold {
namespace {

// The counter gives two countdowns with the same debug name different ids, so killing one by id
// leaves the other running.
std::string NextTimerId(const std::optional<std::string>& debugName) {
  static std::uint64_t counter = 0;
  return "countdown_" + debugName.value_or("") + std::to_string(++counter);
}

template <class... Args, class List>
void Raise(List& handlers, Args&... args) {
  // A copy, so a handler may unsubscribe while it runs.
  auto snapshot = handlers;
  for (auto& handler : snapshot) {
    // Calling an empty std::function would throw.
    if (handler) handler(args...);
  }
}

}  // namespace

// The id is built from this->debugName because the parameter of that name has already been moved
// into the base.
SmarterCountdown::SmarterCountdown(std::optional<std::string> debugName, std::optional<int> forcedTickSeconds)
    : TimeCounter(std::move(debugName)), forcedTickSeconds(forcedTickSeconds), timerId_(NextTimerId(this->debugName)) {}

SmarterCountdown::~SmarterCountdown() { platform::Kill(timerId_); }

void SmarterCountdown::SetCurrentStatus(Status status) {
  if (status == _currentStatus) return;
  _currentStatus = status;
  Raise(StatusChanged, status);
}

const char* SmarterCountdown::StatusName(Status status) {
  switch (status) {
    case Status::Waiting:
      return "Waiting";
    case Status::Started:
      return "Started";
    case Status::Finished:
      return "Finished";
  }
  return "";
}

float SmarterCountdown::RealNow() {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  return engine != nullptr ? engine->GetTime().RealtimeSinceStartup() : 0.0f;
}

void SmarterCountdown::StopCount() { StopInternalTimer(); }
void SmarterCountdown::PauseCount() { StopInternalTimer(); }

void SmarterCountdown::ResumeCount() {
  Refresh();
  restartInternalTimer();
}

void SmarterCountdown::StartCount() {
  if (_currentStatus != Status::Waiting) {
    throw Exception("Try to start a new SmarterCountdown " + DebugNameOrEmpty() + " , currentStatus = " +
                    StatusName(_currentStatus));
  }
  // Refresh measures from this moment, so it has to be set before the first Refresh below.
  timeRealStartedCount = RealNow();
  SetCurrentStatus(Status::Started);
  Refresh();
  restartInternalTimer();
}

void SmarterCountdown::Refresh() {
  // Rounding absorbs ticks that come slightly early or late: 90 seconds with 30.02 elapsed leaves
  // 59.98, shown as 60. Pausing does not move the start, so paused time counts as elapsed.
  double remaining = std::nearbyint(countToSeconds - (static_cast<double>(RealNow()) - timeRealStartedCount));
  // countToSeconds must not be negative, since std::clamp needs a low bound that is not above the
  // high one.
  countSecondsCurrentStep = static_cast<int>(std::clamp(remaining, 0.0, static_cast<double>(countToSeconds)));
  if (countSecondsCurrentStep < 1) {
    StopInternalTimer();
    // Finished is set before the recalculation, which then leaves the timer stopped but still
    // reports the last step. StatusChanged handlers therefore run while timeSpan still holds the
    // previous step.
    SetCurrentStatus(Status::Finished);
  }
  RecalculateDisplayPeriods();
}

void SmarterCountdown::RecalculateDisplayPeriods() {
  timeSpan.totalSeconds = countSecondsCurrentStep;
  float period = 1.0f;
  if (forcedTickSeconds) {
    period = static_cast<float>(*forcedTickSeconds);
  } else {
    // The smallest non-zero period within the display window decides the tick, which is one unit
    // of the next smaller period. At 7200 seconds only hours are non-zero, so the tick is 60; at
    // 7140 (1 h 59 min) the minutes bring it down to 1.
    int biggest = -1;
    for (Period p : {Period::day, Period::hour, Period::minute, Period::second}) {
      if (GetValueFor(p) < 1) continue;
      int rank = static_cast<int>(p);
      if (biggest < 0) biggest = rank;
      if (rank >= biggest - periodsDisplayCount) {
        period = p == Period::second ? 1.0f : static_cast<float>(SecondsOf(static_cast<Period>(rank - 1)));
      }
    }
  }
  if (period != secondsBetweenUpdates) {
    secondsBetweenUpdates = period;
    // A finished count keeps its timer stopped; restarting it would refresh a dead count for ever.
    if (_currentStatus != Status::Finished) restartInternalTimer();
  }
  Raise(StepChanged, *this);
}

void SmarterCountdown::restartInternalTimer() {
  StopInternalTimer();
  if (secondsBetweenUpdates <= 0.0f) return;
  // The id is the one handle kept on this repeating call; StopInternalTimer and the destructor
  // need it to end a callback that holds this.
  platform::DelayedCall(secondsBetweenUpdates, [this] { Refresh(); }, true).SetLoops(-1).SetId(timerId_);
}

void SmarterCountdown::StopInternalTimer() { platform::Kill(timerId_); }

std::string SmarterCountdown::ToString() const {
  return fmt::format("[SmarterCountdown: Name={} CurrentStatus={}]", DebugNameOrEmpty(), StatusName(_currentStatus));
}

SmarterTimer::SmarterTimer(std::optional<std::string> debugName, std::optional<int> forcedTickSeconds)
    : SmarterCountdown(std::move(debugName), forcedTickSeconds) {}

SmarterTimer::~SmarterTimer() {
  if (internalTween) internalTween->Kill();
}

void SmarterTimer::StartCount() {
  // The base StartCount throws for any status but Waiting.
  SetCurrentStatus(Status::Waiting);
  // The base runs Refresh at once, which reads this value. Counting from 10 to 0 with a leftover 0
  // here would finish immediately.
  currentValueSeconds = startValueSeconds;
  SmarterCountdown::StartCount();
}

void SmarterTimer::restartInternalTimer() {
  StopInternalTimer();
  if (!internalTween) {
    currentValueSeconds = startValueSeconds;
    // One second per unit in either direction: 5 to 65 and 65 to 5 both last 60 seconds.
    float duration = static_cast<float>(std::abs(endValueSeconds - startValueSeconds));
    internalTween = platform::To<int>([this] { return currentValueSeconds; },
                                      [this](int value) { currentValueSeconds = value; }, endValueSeconds, duration)
                        .SetEase(platform::Ease::Linear)
                        .SetUnscaled(runInBackground)
                        .SetId(TimerId())
                        .OnUpdate([this] { Refresh(); });
  }
  internalTween->Play();
}

void SmarterTimer::StopInternalTimer() {
  if (internalTween && internalTween->IsPlaying()) internalTween->Pause();
}

void SmarterTimer::Refresh() {
  bool up = IsTimerFromLowToHigh();
  // std::clamp needs ordered bounds, so the two ends are swapped when counting down.
  int low = up ? startValueSeconds : endValueSeconds;
  int high = up ? endValueSeconds : startValueSeconds;
  countSecondsCurrentStep = std::clamp(currentValueSeconds, low, high);
  RecalculateDisplayPeriods();
  // Checked after the recalculation because a changed period makes that call play the tween again
  // while the status is not yet Finished. Equal start and end values finish on the first Refresh.
  if (up ? currentValueSeconds >= endValueSeconds : currentValueSeconds <= endValueSeconds) {
    StopInternalTimer();
    SetCurrentStatus(Status::Finished);
  }
}

}  // namespace Quenfold
