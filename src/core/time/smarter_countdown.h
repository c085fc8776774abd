#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/time/time_counter.h"

namespace Quenfold {

// Counts down from countToSeconds over real time, refreshing only as often as its display
// needs: every second while minutes or seconds show, every minute while hours are the smallest
// shown part, every hour while only days are. Waiting -> Started -> Finished, never restarted.
class SmarterCountdown : public TimeCounter, public ICounter {
 public:
  enum class Status : std::int32_t { Waiting = 0, Started = 1, Finished = 2 };

  SmarterCountdown(std::optional<std::string> debugName, std::optional<int> forcedTickSeconds);
  ~SmarterCountdown() override;

  Status CurrentStatus() const { return _currentStatus; }
  // A different value is stored and announced through StatusChanged.
  void SetCurrentStatus(Status status);
  static const char* StatusName(Status status);

  void StopCount() override;
  void PauseCount() override;
  void ResumeCount() override;
  // Raises when the countdown is not Waiting.
  void StartCount() override;
  void Refresh() override;
  virtual void restartInternalTimer();
  virtual void StopInternalTimer();

  std::string ToString() const;
  // The identity of this countdown's repeating timer.
  const std::string& TimerId() const { return timerId_; }

  std::vector<std::function<void(Status)>> StatusChanged;
  std::optional<int> forcedTickSeconds;
  int countToSeconds = 86400;
  std::vector<std::function<void(SmarterCountdown&)>> StepChanged;
  float secondsBetweenUpdates = 0.0f;
  float timeRealStartedCount = 0.0f;

 protected:
  // New timeSpan and refresh period from countSecondsCurrentStep, then StepChanged.
  void RecalculateDisplayPeriods();
  static float RealNow();

 private:
  Status _currentStatus = Status::Waiting;
  std::string timerId_;
};

// Steps a value from startValueSeconds to endValueSeconds, one unit per second, up or down.
class SmarterTimer : public SmarterCountdown {
 public:
  SmarterTimer(std::optional<std::string> debugName, std::optional<int> forcedTickSeconds);
  ~SmarterTimer() override;

  void StartCount() override;
  void Refresh() override;
  void restartInternalTimer() override;
  void StopInternalTimer() override;
  bool IsTimerFromLowToHigh() const { return startValueSeconds < endValueSeconds; }

  std::optional<platform::Tween> internalTween;
  int currentValueSeconds = 0;
  int startValueSeconds = 0;
  int endValueSeconds = 0;
  bool runInBackground = false;
};

}  // namespace Quenfold
