/*
 * Counts by letting a linear tween write whole seconds into countSecondsCurrentStep, and reports
 * to the listeners when that number changes. The tween is built paused in the constructor, and
 * again by StartCount once a stop or finish has dropped it. Stopping keeps the number reached, so
 * a later StartCount goes on from there, while RestartFromValue sets a new one. Without a tween,
 * stop, pause and resume just log a warning.
 */
#include "core/time/smarter_stopwatch.h"

#include <limits>

#include "core/util/logger.h"

namespace Quenfold {

SmarterStopwatch::SmarterStopwatch(int startValue, int countToSeconds, bool runInBackground)
    : SmarterStopwatch(std::nullopt, startValue, countToSeconds, runInBackground) {}

SmarterStopwatch::SmarterStopwatch(std::optional<std::string> debugName, int startValue, int countToSeconds,
                                   bool runInBackground)
    : TimeCounter(std::move(debugName)), countToSeconds(countToSeconds), runInBackground(runInBackground) {
  countSecondsCurrentStep = startValue;
  PrepareTimer();
}

SmarterStopwatch::~SmarterStopwatch() {
  if (internalTween) internalTween->Kill();
}

void SmarterStopwatch::PrepareTimer() {
  // A limit of 0 means no end, expressed as the largest int.
  int target = countToSeconds != 0 ? countToSeconds : std::numeric_limits<int>::max();
  // Subtracting as double avoids int overflow when the start is negative and the target is the
  // largest int. Going from 10 to 70 takes 60 seconds; a start beyond the target gives 0.
  float duration = static_cast<float>(static_cast<double>(target) - countSecondsCurrentStep);
  platform::Tween tween = platform::To<int>([this] { return countSecondsCurrentStep; },
                                            [this](int value) { countSecondsCurrentStep = value; }, target,
                                            duration > 0 ? duration : 0.0f);
  tween.SetEase(platform::Ease::Linear).SetUnscaled(runInBackground);
  if (!debugName || !debugName->empty()) tween.SetId(debugName.value_or("") + "Tween");
  tween.OnStart([this] { AtStart(); }).OnUpdate([this] { Refresh(); }).OnComplete([this] { AtFinish(); });
  tween.Pause();
  internalTween = tween;
}

// Reports the first value without comparing, since Refresh would hold back a start of 0 that
// equals the initial lastKnownValue.
void SmarterStopwatch::AtStart() {
  lastKnownValue = countSecondsCurrentStep;
  timeSpan.totalSeconds = countSecondsCurrentStep;
  RaiseTimeUpdate();
}

void SmarterStopwatch::Refresh() {
  // The tween may update several times within one second; listeners hear of a number once.
  if (countSecondsCurrentStep == lastKnownValue) return;
  lastKnownValue = countSecondsCurrentStep;
  timeSpan.totalSeconds = lastKnownValue;
  RaiseTimeUpdate();
}

void SmarterStopwatch::AtFinish() {
  // Dropped before the handlers run, so a handler may call RestartFromValue and keep the tween it
  // builds.
  internalTween.reset();
  auto handlers = OnStopWatchFinished;
  for (auto& handler : handlers) {
    if (handler) handler();
  }
}

void SmarterStopwatch::RaiseTimeUpdate() {
  auto handlers = OnTimeUpdate;
  for (auto& handler : handlers) {
    if (handler) handler(*this);
  }
}

void SmarterStopwatch::WarnNotRunning(const char* what) const {
  Logger::Warn("SmarterStopwatch " + DebugNameOrEmpty() + " trying to " + what + " but not running!");
}

void SmarterStopwatch::StartCount() {
  if (!internalTween) PrepareTimer();
  internalTween->Play();
}

void SmarterStopwatch::StopCount() {
  if (!internalTween) return WarnNotRunning("stop");
  internalTween->Kill();
  internalTween.reset();
}

void SmarterStopwatch::PauseCount() {
  if (!internalTween) return WarnNotRunning("pause");
  internalTween->Pause();
}

void SmarterStopwatch::ResumeCount() {
  if (!internalTween) return WarnNotRunning("resume");
  internalTween->Play();
}

void SmarterStopwatch::RestartFromValue(int startValue) {
  // Left alive, the old tween would go on writing to the same counter as the new one.
  if (internalTween) internalTween->Kill();
  internalTween.reset();
  countSecondsCurrentStep = startValue;
  PrepareTimer();
  internalTween->Play();
}

}  // namespace Quenfold
