/*
 * Chooses notification times from login hours given as seconds since midnight. The methods that
 * match hours sort their own copy of the list, return the caller's time or a window edge when
 * fewer than kMinimumHours are known, and otherwise look for a neighbouring hour. The date methods
 * turn that hour into a full timestamp and reject it outside the window.
 */
#include "services/notifications/leaderboard_notifications_helper.h"

#include <algorithm>
#include <cstdlib>

namespace Quenfold::Notifications {

namespace {

constexpr std::int64_t kMillisPerDay = 86'400'000;

std::int64_t MidnightMillis(const DateTime& date) { return date.millis - date.MillisOfDay(); }

DateTime At(const DateTime& date, std::int64_t millis) { return DateTime{millis, date.kind}; }

DateTime Plus(const DateTime& date, TimeSpan span) { return At(date, date.millis + span.count()); }

}  // namespace

bool LeaderboardNotificationsHelper::IsWithinTimeFrame(std::int64_t timeA, std::int64_t timeB, std::int64_t timeframe) {
  return std::llabs(timeA - timeB) <= timeframe;
}

int LeaderboardNotificationsHelper::GetClosestHour(std::vector<int> hours, int desiredTime, int minimumTimeFrame) {
  std::sort(hours.begin(), hours.end());
  if (static_cast<int>(hours.size()) < kMinimumHours) return desiredTime;
  for (int hour : hours) {
    if (IsWithinTimeFrame(hour, desiredTime, minimumTimeFrame)) return desiredTime;
  }
  for (std::size_t i = 1; i < hours.size(); ++i) {
    // With hours 32400, 64800 and 72000 and a desired 50000, this returns 64800.
    if (hours[i - 1] <= desiredTime && hours[i] > desiredTime) return hours[i];
  }
  // Reached before the first hour and from the last one on; the next login is then the earliest
  // hour, today or tomorrow.
  return hours.front();
}

std::int64_t LeaderboardNotificationsHelper::SecondsToDesiredTime(const DateTime& currentTime, int desiredTime) {
  const std::int64_t target = MidnightMillis(currentTime) + std::int64_t{desiredTime} * 1000;
  const std::int64_t today = (target - currentTime.millis) / 1000;
  // The division cuts toward zero, so a target missed by less than a second counts as now. At
  // 10:00 a target of 09:00 gives -3600, and adding a day gives 82800.
  if (today >= 0) return today;
  return (target + kMillisPerDay - currentTime.millis) / 1000;
}

DateTime LeaderboardNotificationsHelper::MatchLoginHoursToDate_After(std::vector<int> hours, const DateTime& desiredDate,
                                                                     TimeSpan beforeTimeFrame, TimeSpan afterTimeFrame) {
  std::sort(hours.begin(), hours.end());
  const DateTime start = Plus(desiredDate, beforeTimeFrame);
  if (static_cast<int>(hours.size()) < kMinimumHours) return start;
  const std::int64_t secs = desiredDate.MillisOfDay() / 1000;
  const std::int64_t midnight = MidnightMillis(desiredDate);
  // Strictly later than the date's own second. With hours 09:00, 18:00 and 22:00, a date at 20:00
  // finds 22:00; at 23:00 nothing follows and the candidate is 09:00 on the next day.
  const auto next = std::find_if(hours.begin(), hours.end(), [secs](int hour) { return hour > secs; });
  const DateTime candidate = next != hours.end() ? At(desiredDate, midnight + std::int64_t{*next} * 1000)
                                                 : At(desiredDate, midnight + kMillisPerDay + std::int64_t{hours.front()} * 1000);
  const DateTime end = Plus(desiredDate, afterTimeFrame);
  return candidate.millis < start.millis || candidate.millis > end.millis ? start : candidate;
}

DateTime LeaderboardNotificationsHelper::MatchLoginHoursToDate_Before(std::vector<int> hours, const DateTime& desiredDate,
                                                                      TimeSpan beforeTimeFrame, TimeSpan afterTimeFrame) {
  std::sort(hours.begin(), hours.end());
  const DateTime limit = Plus(desiredDate, afterTimeFrame);
  if (static_cast<int>(hours.size()) < kMinimumHours) return limit;
  const std::int64_t secs = limit.MillisOfDay() / 1000;
  // Searching from the back finds the latest hour before the window's end. That end may lie on a
  // later day than desiredDate, so the hour is placed on the end's day.
  const auto last = std::find_if(hours.rbegin(), hours.rend(), [secs](int hour) { return hour < secs; });
  // An hour of 0 is treated like no hit. The fallback is the last hour of the day before
  // desiredDate, which the check below drops unless the window reaches back that far.
  const DateTime candidate = last != hours.rend() && *last != 0
                                 ? At(limit, MidnightMillis(limit) + std::int64_t{*last} * 1000)
                                 : At(desiredDate, MidnightMillis(desiredDate) - kMillisPerDay + std::int64_t{hours.back()} * 1000);
  const DateTime start = Plus(desiredDate, beforeTimeFrame);
  return candidate.millis < start.millis || candidate.millis > limit.millis ? limit : candidate;
}

}  // namespace Quenfold::Notifications
