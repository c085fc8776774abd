/*
 * Offers the ICounter controls over an upward count driven by a tween, with one listener list for
 * new values and one for the end.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/time/time_counter.h"

namespace Quenfold {

// Counts up one unit per second from a start value, to countToSeconds or (with 0) without end.
class SmarterStopwatch : public TimeCounter, public ICounter {
 public:
  SmarterStopwatch(int startValue, int countToSeconds, bool runInBackground);
  SmarterStopwatch(std::optional<std::string> debugName, int startValue, int countToSeconds, bool runInBackground);
  ~SmarterStopwatch() override;

  void StartCount() override;
  void StopCount() override;
  void PauseCount() override;
  void ResumeCount() override;
  void Refresh() override;
  void RestartFromValue(int startValue);

  std::vector<std::function<void(SmarterStopwatch&)>> OnTimeUpdate;
  std::vector<std::function<void()>> OnStopWatchFinished;
  // Empty after a stop or finish, until StartCount or RestartFromValue builds a new tween.
  std::optional<platform::Tween> internalTween;
  int countToSeconds = 0;
  // Like countToSeconds, read when the tween is built, so a change has no effect on one that
  // already exists.
  bool runInBackground = false;
  // The number last reported to OnTimeUpdate.
  int lastKnownValue = 0;

 private:
  void PrepareTimer();
  void AtStart();
  void AtFinish();
  void RaiseTimeUpdate();
  void WarnNotRunning(const char* what) const;
};

}  // namespace Quenfold
