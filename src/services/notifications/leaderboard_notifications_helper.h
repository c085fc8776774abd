#pragma once

#include <cstdint>
#include <vector>

#include "core/time/date_time_util.h"

namespace Quenfold::Notifications {

// Moves a notification's time to an hour of the day at which the player usually logs in, within
// the caller's limits. Hours and times of day are seconds since local midnight; dates are local
// readings. The callers' hour lists are never changed.
class LeaderboardNotificationsHelper {
 public:
  static constexpr int kMinimumHours = 3;

  // The desired time when fewer than three hours are known or one lies within the frame of it;
  // else the next usual hour after it, or the earliest hour when none follows on that day.
  static int GetClosestHour(std::vector<int> hours, int desiredTime, int minimumTimeFrame);
  static bool IsWithinTimeFrame(std::int64_t timeA, std::int64_t timeB, std::int64_t timeframe);
  static bool IsWithinOneHour(std::int64_t timeA, std::int64_t timeB) { return IsWithinTimeFrame(timeA, timeB, 3600); }
  // Whole seconds from `currentTime` to the next moment its clock shows `desiredTime`: 0 to 86,400.
  static std::int64_t SecondsToDesiredTime(const DateTime& currentTime, int desiredTime);
  // The first usual hour after the date, inside [date + before, date + after]; else date + before.
  static DateTime MatchLoginHoursToDate_After(std::vector<int> hours, const DateTime& desiredDate, TimeSpan beforeTimeFrame,
                                              TimeSpan afterTimeFrame);
  // The last usual hour before date + after, inside the window; else date + after.
  static DateTime MatchLoginHoursToDate_Before(std::vector<int> hours, const DateTime& desiredDate,
                                               TimeSpan beforeTimeFrame, TimeSpan afterTimeFrame);
};

}  // namespace Quenfold::Notifications
