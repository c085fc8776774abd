#include "core/time/date_time_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/frame/clock.h"

namespace Quenfold {
namespace {

using namespace std::chrono_literals;

// 2024-03-10 00:00:00 UTC.
constexpr std::int64_t kDay = 1'710'028'800;

class DateTimeUtilTest : public ::testing::Test {
 protected:
  ~DateTimeUtilTest() override { platform::Clock::ResetForTests(); }
};

TEST_F(DateTimeUtilTest, ResetTimeIsStrictlyAfterTheStamp) {
  struct Case {
    std::int64_t stamp;
    std::int64_t expected;
  };
  const Case cases[] = {
      {kDay + 17 * 3600 - 1, kDay + 17 * 3600},           // 16:59:59 -> 17:00 the same day
      {kDay + 17 * 3600, kDay + 86'400 + 17 * 3600},      // exactly at the reset -> next day
      {kDay, kDay + 17 * 3600},                           // midnight
      {kDay + 23 * 3600, kDay + 86'400 + 17 * 3600},      // after the reset
  };
  for (const Case& c : cases) {
    DateTime reset = DateTimeUtil::GetResetTimeForTimeStamp(c.stamp, 17);
    EXPECT_EQ(DateTimeUtil::GetUnixTimestamp(reset), c.expected) << c.stamp;
    EXPECT_EQ(DateTimeUtil::GetTimeUntilNextReset(c.stamp, 17), std::chrono::seconds(c.expected - c.stamp));
  }
}

TEST_F(DateTimeUtilTest, CountsResetIntervalsBetweenStamps) {
  const std::int64_t reset = kDay + 17 * 3600;
  EXPECT_EQ(DateTimeUtil::GetNumberOfResetIntervalsForTimestamps(reset - 10, reset + 10, 17), 1);
  EXPECT_EQ(DateTimeUtil::GetNumberOfResetIntervalsForTimestamps(reset + 10, reset + 3600, 17), 0);
  EXPECT_EQ(DateTimeUtil::GetNumberOfResetIntervalsForTimestamps(reset - 10, reset + 3 * 86'400, 17), 4);
}

TEST_F(DateTimeUtilTest, FormatsSpans) {
  struct Case {
    TimeSpan span;
    const char* expected;
  };
  const Case cases[] = {
      {24h + 5min + 3s, "01d:00h:05m:03s"},
      {42s, "42s"},
      {2h, "02h:00m:00s"},
      {5min, "05m:00s"},
      {1h + 7s, "01h:00m:07s"},
      {123 * 24h, "123d:00h:00m:00s"},
      {0s, "00s"},
      {-42s, "-42s"},
  };
  for (const Case& c : cases) EXPECT_EQ(DateTimeUtil::FormatTimeSpan(c.span), c.expected);
}

TEST_F(DateTimeUtilTest, ConvertsSecondsToParts) {
  EXPECT_EQ(DateTimeUtil::ConvertSecondsToHours(25 * 3600), 1);
  EXPECT_EQ(DateTimeUtil::ConvertSecondsToDays(86'399), 0);
  EXPECT_EQ(DateTimeUtil::ConvertSecondsToDays(86'400), 1);
  EXPECT_EQ(DateTimeUtil::ConvertHoursToSeconds(3), 10'800);
}

TEST_F(DateTimeUtilTest, ReadsThePinnedClock) {
  platform::Clock::SetForTestsMilliseconds((kDay + 3 * 3600 + 25) * 1000 + 750);
  EXPECT_EQ(DateTimeUtil::GetUnixTimestamp(), kDay + 3 * 3600 + 25);
  EXPECT_EQ(DateTimeUtil::GetUnixTimestampMillis(), (kDay + 3 * 3600 + 25) * 1000 + 750);
  EXPECT_EQ(DateTimeUtil::GetUnixTimestampDate(), kDay);

  DateTime utc = DateTimeUtil::UnixTimeStampToDateTimeUtc(static_cast<double>(kDay + 3 * 3600 + 25));
  EXPECT_EQ(utc.Year(), 2024);
  EXPECT_EQ(utc.Month(), 3);
  EXPECT_EQ(utc.Day(), 10);
  EXPECT_EQ(utc.Hour(), 3);
  EXPECT_EQ(utc.Second(), 25);
}

// Local-time functions under a fixed zone two hours east of UTC.
TEST_F(DateTimeUtilTest, LocalTimeFollowsTheDeviceZone) {
  const char* old = std::getenv("TZ");
  std::string saved = old ? old : "";
  ::setenv("TZ", "QFT-2", 1);
  ::tzset();

  platform::Clock::SetForTests(kDay + 23 * 3600);  // 23:00 UTC is 01:00 the next local day
  EXPECT_EQ(DateTimeUtil::GetUTCDifference(), 2h);
  EXPECT_EQ(DateTimeUtil::GetLocalHour(), 3600);
  DateTime local = DateTimeUtil::UnixTimeStampToDateTime(static_cast<double>(kDay + 23 * 3600));
  EXPECT_EQ(local.Day(), 11);
  EXPECT_EQ(local.Hour(), 1);
  // A local date-time's clock value is taken as it stands.
  EXPECT_EQ(DateTimeUtil::GetUnixTimestamp(local), kDay + 25 * 3600);
  EXPECT_EQ(DateTimeUtil::PrettyPrintLocalHour(17 * 3600 + 5 * 60), "17:05");

  if (old) {
    ::setenv("TZ", saved.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

}  // namespace
}  // namespace Quenfold
