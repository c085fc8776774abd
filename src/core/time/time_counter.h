#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/qf_model.h"

namespace Quenfold {

// A number of seconds split into days, hours, minutes and seconds.
struct CounterSpan {
  std::int64_t totalSeconds = 0;
  int Days() const { return static_cast<int>(totalSeconds / 86400); }
  int Hours() const { return static_cast<int>(totalSeconds / 3600 % 24); }
  int Minutes() const { return static_cast<int>(totalSeconds / 60 % 60); }
  int Seconds() const { return static_cast<int>(totalSeconds % 60); }
};

// The shared base of the running-time displays: splits the current number of seconds into
// periods and renders them as localized texts or as a clock.
//
// The text operations are templates over the text type (the localized text of the app services,
// which sit above the core): `Text::Get(key, replacements)` and `Text::Join(separator, parts)`.
class TimeCounter : public QFModel {
 public:
  enum class Period : std::int32_t { second = 0, minute = 1, hour = 2, day = 3 };
  using Replacements = std::vector<std::pair<std::string, std::string>>;

  TimeCounter() = default;
  explicit TimeCounter(std::optional<std::string> debugName) : debugName(std::move(debugName)) {}

  int GetCurrentTime() const { return countSecondsCurrentStep; }
  // Raises "Period not supported in GetValueFor" for a value outside the four periods.
  int GetValueFor(Period period) const;
  static const char* PeriodName(Period period);
  // The key and parameter of one period's text: the short key, or the long key with "_PLURAL"
  // for values above 1; one parameter named after the period.
  std::string OnePeriodKey(Period period, int value, bool shortForm) const;

  template <class Text>
  Text GetOnePeriodAsText(Period period, int value, bool shortForm) const {
    return Text::Get(OnePeriodKey(period, value, shortForm),
                     Replacements{{PeriodName(period), std::to_string(value)}});
  }
  // Each non-zero period, biggest first, at most periodsDisplayCount of them.
  template <class Text>
  Text GetCurrentStepAsTextAccurate(bool shortForm) const {
    std::vector<Text> parts;
    for (Period period : periodsAsReversedList) {
      if (static_cast<int>(parts.size()) >= periodsDisplayCount) break;
      int value = GetValueFor(period);
      if (value >= 1) parts.push_back(GetOnePeriodAsText<Text>(period, value, shortForm));
    }
    return Text::Join(" ", parts);
  }
  // From the first non-zero period on, every period (zero ones too), at most periodsDisplayCount.
  template <class Text>
  Text GetCurrentStepAsText(bool shortForm) const {
    std::vector<Text> parts;
    bool started = false;
    for (Period period : periodsAsReversedList) {
      if (static_cast<int>(parts.size()) >= periodsDisplayCount) break;
      int value = GetValueFor(period);
      started = started || value >= 1;
      if (started) parts.push_back(GetOnePeriodAsText<Text>(period, value, shortForm));
    }
    return Text::Join(" ", parts);
  }
  // "H"/"M"/"S" become the hours, minutes and seconds with two digits, "h"/"m"/"s" without.
  std::string GetCurrentStepAsClock(std::string format) const;

  int SecondsOf(Period period) const;

  std::optional<std::string> debugName;
  int periodsDisplayCount = 2;
  int countSecondsCurrentStep = 0;
  std::vector<Period> periodsAsReversedList{Period::day, Period::hour, Period::minute, Period::second};
  CounterSpan timeSpan;
  std::vector<std::pair<Period, int>> periodsToSeconds{
      {Period::day, 86400}, {Period::hour, 3600}, {Period::minute, 60}, {Period::second, 1}};
  std::vector<std::pair<Period, std::string>> periodsShortForm{{Period::second, "COUNT_SHORT_SEC"},
                                                               {Period::minute, "COUNT_SHORT_MIN"},
                                                               {Period::hour, "COUNT_SHORT_HOU"},
                                                               {Period::day, "COUNT_SHORT_DAY"}};
  std::vector<std::pair<Period, std::string>> periodsLongForm{
      {Period::second, "COUNT_SEC"}, {Period::minute, "COUNT_MIN"}, {Period::hour, "COUNT_HOU"}, {Period::day, "COUNT_DAY"}};

 protected:
  std::string DebugNameOrEmpty() const { return debugName.value_or(""); }
};

// The operations every timer offers.
class ICounter {
 public:
  virtual ~ICounter() = default;
  virtual void StartCount() = 0;
  virtual void StopCount() = 0;
  virtual void PauseCount() = 0;
  virtual void ResumeCount() = 0;
  virtual void Refresh() = 0;
};

}  // namespace Quenfold
