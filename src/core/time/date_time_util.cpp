/*
 * Turns clock readings into calendar parts, daily reset times and display text. A DateTime is only
 * a count of milliseconds, and a local one already has the device's UTC offset added, so the same
 * day arithmetic serves both kinds. Day boundaries go through FloorDiv, which keeps readings
 * before 1970 on the right date. The reset methods build on GetResetTimeForTimeStamp and work
 * purely in UTC.
 */
#include "core/time/date_time_util.h"

#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "platform/frame/clock.h"

namespace Quenfold {
namespace {

constexpr std::int64_t kMillisPerDay = 86'400'000;

// C++ division truncates toward zero, so a negative inexact quotient is lowered by one. For -1 ms
// and a day's length this gives day -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::chrono::year_month_day CivilDate(std::int64_t millis) {
  return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{FloorDiv(millis, kMillisPerDay)}}};
}

}  // namespace

int DateTime::Year() const { return static_cast<int>(CivilDate(millis).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilDate(millis).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilDate(millis).day())); }
// Stays within 0 to 86,399,999 for negative readings too: -1 becomes 86,399,999, the last
// millisecond of 1969-12-31.
std::int64_t DateTime::MillisOfDay() const { return millis - FloorDiv(millis, kMillisPerDay) * kMillisPerDay; }
int DateTime::Hour() const { return static_cast<int>(MillisOfDay() / 3'600'000); }
int DateTime::Minute() const { return static_cast<int>(MillisOfDay() / 60'000 % 60); }
int DateTime::Second() const { return static_cast<int>(MillisOfDay() / 1000 % 60); }

std::int64_t DateTimeUtil::LocalOffsetSeconds(std::int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  // When the time cannot be converted the offset is 0, so local time falls back to UTC.
  if (::localtime_r(&t, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}

std::int64_t DateTimeUtil::GetUnixTimestamp() { return platform::Clock::UnixNow(); }
// The kind is not consulted: a local reading gives seconds on the local clock, not true Unix time.
std::int64_t DateTimeUtil::GetUnixTimestamp(const DateTime& dateTime) { return dateTime.millis / 1000; }
std::int64_t DateTimeUtil::GetUnixTimestampUtc() { return GetUnixTimestamp(); }
std::int64_t DateTimeUtil::GetUnixTimestampUtc(const DateTime& dateTime) { return GetUnixTimestamp(dateTime); }
std::int64_t DateTimeUtil::GetUnixTimestampMillis() { return platform::Clock::UnixNowMilliseconds(); }
std::int64_t DateTimeUtil::GetUnixTimestampMillisUtc() { return GetUnixTimestampMillis(); }

std::int64_t DateTimeUtil::GetUnixTimestampDate() {
  // Rounds down to a multiple of a day: 1,000,000 gives 11 * 86,400 = 950,400.
  return FloorDiv(GetUnixTimestamp(), 86'400) * 86'400;
}

int DateTimeUtil::ConvertSecondsToDays(std::int64_t seconds) { return static_cast<int>(seconds / 86'400); }
// Whole days are dropped: 90,000 seconds are 25 hours, which gives 1.
int DateTimeUtil::ConvertSecondsToHours(std::int64_t seconds) { return static_cast<int>(seconds / 3600 % 24); }
std::int64_t DateTimeUtil::ConvertHoursToSeconds(int hours) { return static_cast<std::int64_t>(hours) * 3600; }

DateTime DateTimeUtil::UnixTimeStampToDateTimeUtc(double seconds) {
  // Rounds to the nearest millisecond, because the product of a fractional double can land just
  // below the whole number meant.
  return DateTime::Utc(std::llround(seconds * 1000.0));
}

DateTime DateTimeUtil::UnixTimeStampToDateTime(double seconds) {
  DateTime utc = UnixTimeStampToDateTimeUtc(seconds);
  // The offset is looked up for the converted instant, not for now, so a date in another
  // daylight-saving period gets its own offset.
  return DateTime::Local(utc.millis + LocalOffsetSeconds(FloorDiv(utc.millis, 1000)) * 1000);
}

int DateTimeUtil::GetLocalHour() {
  return GetLocalHour(UnixTimeStampToDateTime(static_cast<double>(GetUnixTimestampMillis()) / 1000.0));
}

int DateTimeUtil::GetLocalHour(const DateTime& dateTime) {
  return static_cast<int>(dateTime.MillisOfDay() / 1000);
}

std::string DateTimeUtil::PrettyPrintLocalHour(int secondsSinceMidnight) {
  DateTime now = UnixTimeStampToDateTime(static_cast<double>(GetUnixTimestamp()));
  // Plain addition to local midnight, so values past a day wrap on the clock face: 90,000 seconds
  // print as "01:00".
  DateTime at = DateTime::Local(now.millis - now.MillisOfDay() +
                                static_cast<std::int64_t>(secondsSinceMidnight) * 1000);
  return fmt::format("{:02}:{:02}", at.Hour(), at.Minute());
}

DateTime DateTimeUtil::GetResetTimeForTimeStamp(std::int64_t timeStamp, int resetHour) {
  DateTime stamp = DateTime::Utc(timeStamp * 1000);
  DateTime candidate =
      DateTime::Utc(stamp.millis - stamp.MillisOfDay() + static_cast<std::int64_t>(resetHour) * 3'600'000);
  // The comparison is strict: with resetHour 5, a stamp at exactly 05:00 gets the next day's
  // reset, while one at 04:59 gets today's. The hour is expected to lie within a day, since it is
  // not reduced.
  if (candidate.millis > stamp.millis) return candidate;
  return DateTime::Utc(candidate.millis + kMillisPerDay);
}

TimeSpan DateTimeUtil::GetTimeUntilNextReset(std::int64_t timeStamp, int resetHour) {
  return GetResetTimeForTimeStamp(timeStamp, resetHour) - DateTime::Utc(timeStamp * 1000);
}

int DateTimeUtil::GetNumberOfResetIntervalsForTimestamps(std::int64_t lastTime, std::int64_t newTime,
                                                         int resetHour) {
  // Counts resets passed, not elapsed days. With resetHour 5, going from 04:00 to 06:00 on one day
  // moves the next reset from today to tomorrow and gives 1. Both resets fall on the same hour, so
  // the division is exact; it is negative when newTime lies resets earlier.
  TimeSpan between = GetResetTimeForTimeStamp(newTime, resetHour) - GetResetTimeForTimeStamp(lastTime, resetHour);
  return static_cast<int>(between.count() / kMillisPerDay);
}

TimeSpan DateTimeUtil::GetUTCDifference() {
  return std::chrono::seconds(LocalOffsetSeconds(GetUnixTimestamp()));
}

std::string DateTimeUtil::FormatTimeSpan(TimeSpan span) {
  if (span.count() < 0) return "-" + FormatTimeSpan(-span);
  std::int64_t totalSeconds = span.count() / 1000;
  std::int64_t days = totalSeconds / 86'400;
  std::int64_t hours = totalSeconds / 3600 % 24;
  std::int64_t minutes = totalSeconds / 60 % 60;
  std::int64_t seconds = totalSeconds % 60;

  std::string out;
  // Once a larger unit is written, the smaller ones follow even when zero: 7,200 seconds give
  // "02h:00m:00s", while 65 seconds give "01m:05s". Seconds are written in every case, so the text
  // is never empty.
  bool wroteDays = days >= 1;
  if (wroteDays) out += fmt::format("{:02}d:", days);
  bool wroteHours = hours > 0 || wroteDays;
  if (wroteHours) out += fmt::format("{:02}h:", hours);
  if (minutes > 0 || wroteHours) out += fmt::format("{:02}m:", minutes);
  out += fmt::format("{:02}s", seconds);
  return out;
}

}  // namespace Quenfold
