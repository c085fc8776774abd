/*
 * Exercises the static time arithmetic behind the leaderboard reminder, with no scene, bus or
 * notification service. Clock times are seconds from local midnight, dated times are local
 * readings in milliseconds. The tests go from picking a login hour, to the wait until the clock
 * shows it, to moving a whole date onto such an hour within a window.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "services/notifications/leaderboard_notifications_helper.h"

namespace Quenfold::Notifications {
namespace {

using Helper = LeaderboardNotificationsHelper;
using std::chrono::hours;

constexpr int H(int hour, int minute = 0) { return hour * 3600 + minute * 60; }
// A local reading on 2026-03-10 (a Tuesday), `dayOffset` days later.
DateTime Local(int hour, int minute = 0, int dayOffset = 0) {
  // Milliseconds, while the offset below is summed in seconds and scaled at the end: Local(9, 0,
  // 1) adds (86,400 + 32,400) * 1000.
  constexpr std::int64_t kDay = 1'773'100'800'000;  // 2026-03-10 00:00
  return DateTime::Local(kDay + (std::int64_t{dayOffset} * 86'400 + H(hour, minute)) * 1000);
}

const std::vector<int> kHours{H(20), H(9), H(13)};  // any order

TEST(LeaderboardNotificationsHelperTest, TheClosestHourIsTheDesiredOneOrTheNextUsualOne) {
  struct Case {
    int desired;
    std::vector<int> hours;
    int chosen;
  };
  // With 3600 s of tolerance 12:30 is kept, being half an hour from 13:00, and so is 8:00, exactly
  // an hour from 9:00. 15:30 is near none and takes 20:00; 21:30 has no later hour and wraps to
  // 9:00. With two entries the desired time stays as it is, yet three equal entries are enough.
  const std::vector<Case> cases{{H(15, 30), kHours, H(20)},     {H(12, 30), kHours, H(12, 30)},
                                {H(21), kHours, H(21)},         {H(21, 30), kHours, H(9)},
                                {H(7, 30), kHours, H(9)},       {H(8), kHours, H(8)},
                                {H(15, 30), {H(9), H(13)}, H(15, 30)},
                                {H(15, 30), {H(9), H(9), H(9)}, H(9)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desired);
    std::vector<int> hours = c.hours;
    EXPECT_EQ(Helper::GetClosestHour(hours, c.desired, 3600), c.chosen);
    // The unsorted list must keep its order for the caller.
    EXPECT_EQ(hours, c.hours);
  }
}

TEST(LeaderboardNotificationsHelperTest, SecondsToTheNextTimeTheClockShowsAnHour) {
  EXPECT_EQ(Helper::SecondsToDesiredTime(Local(14), H(20)), 21'600);
  EXPECT_EQ(Helper::SecondsToDesiredTime(Local(14), H(9)), 68'400);
  EXPECT_EQ(Helper::SecondsToDesiredTime(Local(14), H(14)), 0);
  // Cut toward zero, a fraction of a second past the hour still counts as now; a second past
  // it waits for the next day.
  DateTime justAfter = Local(14);
  justAfter.millis += 400;
  EXPECT_EQ(Helper::SecondsToDesiredTime(justAfter, H(14)), 0);
  justAfter.millis += 1000;
  // Now 1.4 s past 14:00: 86,398.6 s are left until tomorrow's 14:00, cut to 86,398.
  EXPECT_EQ(Helper::SecondsToDesiredTime(justAfter, H(14)), 86'398);
  EXPECT_TRUE(Helper::IsWithinOneHour(H(8), H(9)));
  EXPECT_FALSE(Helper::IsWithinOneHour(H(8), H(9) + 1));
}

TEST(LeaderboardNotificationsHelperTest, MatchingMovesADateToAUsualHourInsideTheWindow) {
  struct Case {
    const char* name;
    bool after;
    DateTime desired;
    hours before;
    hours afterFrame;
    DateTime expected;
  };
  // The offsets count from the desired date, so the "before" ones are negative. Twelve hours back
  // from 8:00 is exactly 20:00 of the day before, which shows that the window's edge belongs to
  // it.
  const std::vector<Case> cases{
      {"after: 13:00 inside six hours", true, Local(10), hours(0), hours(6), Local(13)},
      {"after: 13:00 outside two hours", true, Local(10), hours(0), hours(2), Local(10)},
      {"after: tomorrow's first hour", true, Local(21), hours(0), hours(14), Local(9, 0, 1)},
      {"before: 13:00 inside eight hours", false, Local(18), hours(-8), hours(0), Local(13)},
      {"before: outside two hours", false, Local(18), hours(-2), hours(0), Local(18)},
      {"before: yesterday's last hour", false, Local(8), hours(-12), hours(0), Local(20, 0, -1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DateTime got = c.after ? Helper::MatchLoginHoursToDate_After(kHours, c.desired, c.before, c.afterFrame)
                                 : Helper::MatchLoginHoursToDate_Before(kHours, c.desired, c.before, c.afterFrame);
    EXPECT_EQ(got, c.expected);
  }
  // Two hours are too few: the window's near end.
  const std::vector<int> two{H(9), H(13)};
  EXPECT_EQ(Helper::MatchLoginHoursToDate_After(two, Local(10), hours(1), hours(6)), Local(11));
  EXPECT_EQ(Helper::MatchLoginHoursToDate_Before(two, Local(18), hours(-8), hours(-1)), Local(17));
}

}  // namespace
}  // namespace Quenfold::Notifications
