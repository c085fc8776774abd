#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace Quenfold {

// A calendar reading: milliseconds from 1970-01-01 00:00 of its own clock (UTC or the device's
// local time). The value is taken as it stands; nothing converts a local reading back to UTC.
struct DateTime {
  enum class Kind { Utc, Local };

  std::int64_t millis = 0;
  Kind kind = Kind::Utc;

  static DateTime Utc(std::int64_t unixMillis) { return {unixMillis, Kind::Utc}; }
  static DateTime Local(std::int64_t localMillis) { return {localMillis, Kind::Local}; }

  int Year() const;
  int Month() const;  // 1 to 12
  int Day() const;    // 1 to 31
  int Hour() const;
  int Minute() const;
  int Second() const;
  // Milliseconds since this reading's midnight.
  std::int64_t MillisOfDay() const;

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

using TimeSpan = std::chrono::milliseconds;

inline TimeSpan operator-(const DateTime& a, const DateTime& b) { return TimeSpan(a.millis - b.millis); }

// Conversions between the device clock, Unix seconds and daily reset times. Times are Unix
// seconds in UTC; fractions truncate toward zero.
class DateTimeUtil {
 public:
  static std::int64_t GetUnixTimestamp();
  static std::int64_t GetUnixTimestamp(const DateTime& dateTime);
  static std::int64_t GetUnixTimestampUtc();
  static std::int64_t GetUnixTimestampUtc(const DateTime& dateTime);
  static std::int64_t GetUnixTimestampMillis();
  static std::int64_t GetUnixTimestampMillisUtc();
  // Start (00:00 UTC) of the current UTC day.
  static std::int64_t GetUnixTimestampDate();

  static int ConvertSecondsToDays(std::int64_t seconds);
  // The hours part (0 to 23) of the span, not the total hours.
  static int ConvertSecondsToHours(std::int64_t seconds);
  static std::int64_t ConvertHoursToSeconds(int hours);

  static DateTime UnixTimeStampToDateTimeUtc(double seconds);
  static DateTime UnixTimeStampToDateTime(double seconds);  // device local time

  // Seconds since midnight of the current local day, or of the given reading.
  static int GetLocalHour();
  static int GetLocalHour(const DateTime& dateTime);
  // Today's local date plus that many seconds, as "HH:mm".
  static std::string PrettyPrintLocalHour(int secondsSinceMidnight);

  // The first daily reset (resetHour o'clock UTC) strictly after the time stamp.
  static DateTime GetResetTimeForTimeStamp(std::int64_t timeStamp, int resetHour);
  static TimeSpan GetTimeUntilNextReset(std::int64_t timeStamp, int resetHour);
  static int GetNumberOfResetIntervalsForTimestamps(std::int64_t lastTime, std::int64_t newTime,
                                                    int resetHour);

  // Current local time minus current UTC time.
  static TimeSpan GetUTCDifference();

  // "01d:00h:05m:03s", "02h:00m:00s", "42s"; a negative span gets a leading "-".
  static std::string FormatTimeSpan(TimeSpan span);

 private:
  static std::int64_t LocalOffsetSeconds(std::int64_t unixSeconds);
};

}  // namespace Quenfold
