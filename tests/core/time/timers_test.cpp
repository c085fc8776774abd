#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <utility>
#include <vector>

#include "core/time/smarter_countdown.h"
#include "core/time/smarter_stopwatch.h"
#include "core/util/exceptions.h"
#include "platform/tween/tween.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

// Records what a localized text was made of: "KEY{name=value}" parts joined with the separator.
struct RecordedText {
  std::string text;
  static RecordedText Get(std::string key, const TimeCounter::Replacements& replacements) {
    std::string out = key + "{";
    for (auto& [name, value] : replacements) out += name + "=" + value;
    return {out + "}"};
  }
  static RecordedText Join(const char* separator, const std::vector<RecordedText>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? separator : "") + parts[i].text;
    return {out};
  }
};

class TimersTest : public CoreTest {
 protected:
  void RunSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
};

TEST_F(TimersTest, CountdownRefreshesAsOftenAsItsSmallestShownPart) {
  struct Case {
    int seconds;
    std::optional<int> forced;
    float period;
  };
  for (Case c : {Case{90, std::nullopt, 1}, Case{2 * 86400, std::nullopt, 3600},
                 Case{2 * 86400 + 3 * 3600, std::nullopt, 60}, Case{2 * 86400 + 3 * 3600 + 4 * 60, std::nullopt, 1},
                 Case{5 * 3600, std::nullopt, 60}, Case{2 * 86400 + 5, std::nullopt, 3600}, Case{90, 60, 60}}) {
    SmarterCountdown countdown("c", c.forced);
    countdown.countToSeconds = c.seconds;
    countdown.StartCount();
    EXPECT_EQ(countdown.secondsBetweenUpdates, c.period) << c.seconds;
    EXPECT_EQ(countdown.GetCurrentTime(), c.seconds);
    EXPECT_TRUE(platform::IsTweening(countdown.TimerId()));
  }
}

TEST_F(TimersTest, CountdownRunsToItsEndAndFinishesOnce) {
  SmarterCountdown countdown("round", std::nullopt);
  countdown.countToSeconds = 3;
  std::vector<SmarterCountdown::Status> statuses;
  std::vector<int> steps;
  countdown.StatusChanged.push_back([&](SmarterCountdown::Status s) { statuses.push_back(s); });
  countdown.StepChanged.push_back([&](SmarterCountdown& c) { steps.push_back(c.GetCurrentTime()); });
  countdown.StartCount();
  RunSeconds(5.5f);
  EXPECT_EQ(statuses, (std::vector{SmarterCountdown::Status::Started, SmarterCountdown::Status::Finished}));
  EXPECT_EQ(steps, (std::vector{3, 2, 1, 0}));
  EXPECT_FALSE(platform::IsTweening(countdown.TimerId()));
  EXPECT_EQ(countdown.ToString(), "[SmarterCountdown: Name=round CurrentStatus=Finished]");

  try {
    countdown.StartCount();
    FAIL() << "a second start must raise";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Try to start a new SmarterCountdown round , currentStatus = Finished");
  }
}

TEST_F(TimersTest, PausedCountdownKeepsItsRealStartTime) {
  SmarterCountdown countdown("p", std::nullopt);
  countdown.countToSeconds = 10;
  countdown.StartCount();
  countdown.PauseCount();
  RunSeconds(4);
  EXPECT_EQ(countdown.GetCurrentTime(), 10);
  countdown.ResumeCount();
  EXPECT_EQ(countdown.GetCurrentTime(), 6);
}

TEST_F(TimersTest, TextsOfThePeriods) {
  TimeCounter counter;
  counter.timeSpan.totalSeconds = 86400 + 5 * 60;  // 1 day, 0 hours, 5 minutes
  EXPECT_EQ(counter.GetCurrentStepAsText<RecordedText>(false).text, "COUNT_DAY{day=1} COUNT_HOU{hour=0}");
  EXPECT_EQ(counter.GetCurrentStepAsTextAccurate<RecordedText>(false).text, "COUNT_DAY{day=1} COUNT_MIN_PLURAL{minute=5}");
  EXPECT_EQ(counter.GetCurrentStepAsTextAccurate<RecordedText>(true).text,
            "COUNT_SHORT_DAY{day=1} COUNT_SHORT_MIN{minute=5}");
  counter.periodsDisplayCount = 1;
  EXPECT_EQ(counter.GetCurrentStepAsText<RecordedText>(false).text, "COUNT_DAY{day=1}");

  struct Case {
    TimeCounter::Period period;
    int value;
    bool shortForm;
    const char* text;
  };
  for (Case c : {Case{TimeCounter::Period::second, 1, false, "COUNT_SEC{second=1}"},
                 Case{TimeCounter::Period::second, 2, false, "COUNT_SEC_PLURAL{second=2}"},
                 Case{TimeCounter::Period::hour, 0, false, "COUNT_HOU{hour=0}"},
                 Case{TimeCounter::Period::hour, 7, true, "COUNT_SHORT_HOU{hour=7}"}}) {
    EXPECT_EQ(counter.GetOnePeriodAsText<RecordedText>(c.period, c.value, c.shortForm).text, c.text);
  }
  EXPECT_THROW(counter.GetValueFor(static_cast<TimeCounter::Period>(9)), Exception);
}

TEST_F(TimersTest, ClockFormats) {
  TimeCounter counter("clock");
  counter.timeSpan.totalSeconds = 3725;
  EXPECT_EQ(counter.GetCurrentStepAsClock("H:M:S"), "01:02:05");
  EXPECT_EQ(counter.GetCurrentStepAsClock("h:m:s"), "1:2:5");
  EXPECT_EQ(counter.GetCurrentStepAsClock("M:S"), "02:05");
  counter.timeSpan.totalSeconds = 86400 + 60;
  EXPECT_EQ(counter.GetCurrentStepAsClock("H:M"), "00:01");
  EXPECT_TRUE(logs.Contains("Countdown display as clock but has days in result clock"));
}

TEST_F(TimersTest, TimerStepsUpOrDownOneUnitPerSecond) {
  struct Case {
    int start, end;
    std::vector<int> steps;
  };
  for (const Case& c : {Case{0, 3, {0, 1, 2, 3}}, Case{5, 2, {5, 4, 3, 2}}}) {
    SmarterTimer timer("t", std::nullopt);
    timer.startValueSeconds = c.start;
    timer.endValueSeconds = c.end;
    std::vector<int> steps;
    int finished = 0;
    timer.StepChanged.push_back([&](SmarterCountdown& t) {
      if (steps.empty() || steps.back() != t.GetCurrentTime()) steps.push_back(t.GetCurrentTime());
    });
    timer.StatusChanged.push_back([&](SmarterCountdown::Status s) { finished += s == SmarterCountdown::Status::Finished; });
    timer.StartCount();
    RunSeconds(5);
    EXPECT_EQ(steps, c.steps) << c.start;
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(timer.IsTimerFromLowToHigh(), c.start < c.end);
  }
}

TEST_F(TimersTest, StopwatchCountsUpToItsLimitOrWithoutEnd) {
  SmarterStopwatch limited("lap", 2, 4, false);
  SmarterStopwatch endless(0, 0, true);
  std::vector<int> seen;
  int finishedLimited = 0, finishedEndless = 0;
  limited.OnTimeUpdate.push_back([&](SmarterStopwatch& s) { seen.push_back(s.GetCurrentTime()); });
  limited.OnStopWatchFinished.push_back([&] { ++finishedLimited; });
  endless.OnStopWatchFinished.push_back([&] { ++finishedEndless; });
  EXPECT_TRUE(platform::IsTweening("lapTween"));
  limited.StartCount();
  endless.StartCount();
  RunSeconds(1.25f);
  limited.PauseCount();
  RunSeconds(3);
  EXPECT_EQ(limited.GetCurrentTime(), 3);
  limited.ResumeCount();
  RunSeconds(3);
  EXPECT_EQ(seen, (std::vector{2, 3, 4}));
  EXPECT_EQ(finishedLimited, 1);
  EXPECT_FALSE(limited.internalTween.has_value());
  EXPECT_GE(endless.GetCurrentTime(), 7);
  EXPECT_EQ(finishedEndless, 0);

  limited.StopCount();
  limited.PauseCount();
  limited.ResumeCount();
  for (const char* what : {"stop", "pause", "resume"}) {
    EXPECT_TRUE(logs.Contains(std::string("SmarterStopwatch lap trying to ") + what + " but not running!")) << what;
  }

  limited.RestartFromValue(1);
  RunSeconds(1);
  EXPECT_EQ(limited.GetCurrentTime(), 2);
}

}  // namespace
}  // namespace Quenfold
