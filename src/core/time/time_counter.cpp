/*
 * Reads single periods out of the current time span, picks the text keys for them and fills in
 * clock patterns. SecondsOf and OnePeriodKey search the small lists held by the object, and an
 * entry missing there raises the same exception as an unknown period in GetValueFor.
 */
#include "core/time/time_counter.h"

#include <fmt/core.h>

#include "core/util/exceptions.h"
#include "core/util/logger.h"

namespace Quenfold {
namespace {

// Returns a reference into the list, valid while that list is unchanged. The first matching entry
// wins.
template <class Map>
const auto& Lookup(const Map& map, TimeCounter::Period period) {
  for (const auto& [key, value] : map) {
    if (key == period) return value;
  }
  throw Exception("Period not supported in GetValueFor");
}

void ReplaceAll(std::string& text, char what, const std::string& with) {
  // The search goes on behind the inserted text, so a replacement is not scanned again.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, 1, with);
  }
}

}  // namespace

int TimeCounter::GetValueFor(Period period) const {
  switch (period) {
    case Period::second:
      return timeSpan.Seconds();
    case Period::minute:
      return timeSpan.Minutes();
    case Period::hour:
      return timeSpan.Hours();
    case Period::day:
      return timeSpan.Days();
  }
  throw Exception("Period not supported in GetValueFor");
}

const char* TimeCounter::PeriodName(Period period) {
  switch (period) {
    case Period::second:
      return "second";
    case Period::minute:
      return "minute";
    case Period::hour:
      return "hour";
    case Period::day:
      return "day";
  }
  return "";
}

int TimeCounter::SecondsOf(Period period) const { return Lookup(periodsToSeconds, period); }

std::string TimeCounter::OnePeriodKey(Period period, int value, bool shortForm) const {
  if (shortForm) return Lookup(periodsShortForm, period);
  std::string key = Lookup(periodsLongForm, period);
  // Zero takes the singular key: 0 and 1 minutes give "COUNT_MIN", 5 gives "COUNT_MIN_PLURAL".
  if (value > 1) key += "_PLURAL";
  return key;
}

// 3725 seconds turn "H:M:S" into "01:02:05" and "h:M" into "1:02". Days are left out, so 90000
// seconds show 1 hour. These letters are replaced wherever they stand, even inside words.
std::string TimeCounter::GetCurrentStepAsClock(std::string format) const {
#ifdef QF_DEVELOPMENT_BUILD
  if (timeSpan.Days() > 0) Logger::Warn("Countdown display as clock but has days in result " + DebugNameOrEmpty());
#endif
  // Digits never hold a letter, so later replacements cannot touch earlier ones.
  ReplaceAll(format, 'H', fmt::format("{:02}", timeSpan.Hours()));
  ReplaceAll(format, 'h', std::to_string(timeSpan.Hours()));
  ReplaceAll(format, 'M', fmt::format("{:02}", timeSpan.Minutes()));
  ReplaceAll(format, 'm', std::to_string(timeSpan.Minutes()));
  ReplaceAll(format, 'S', fmt::format("{:02}", timeSpan.Seconds()));
  ReplaceAll(format, 's', std::to_string(timeSpan.Seconds()));
  return format;
}

}  // namespace Quenfold
