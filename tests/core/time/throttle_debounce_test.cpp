#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/time/debounce_callback.h"
#include "core/time/throttle_callback.h"
#include "support/engine_fixture.h"

namespace Quenfold {
namespace {

class ThrottleDebounceTest : public EngineTest {
 protected:
  double Now() { return engine().GetTime().RealtimeSinceStartupPrecise(); }
  // Runs frames until the given real time has been reached.
  void RunUntil(double seconds) {
    while (Now() + 1e-6 < seconds) Step();
  }
};

TEST_F(ThrottleDebounceTest, ThrottleDropsTapsInsideTheInterval) {
  int calls = 0;
  ThrottleCallback throttle([&] { ++calls; }, "tap");
  throttle.Trigger();  // 0.0 s
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(throttle.ignoredTrigger());

  RunUntil(0.5);
  throttle.Trigger();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(throttle.ignoredTrigger());

  RunUntil(1.0);
  throttle.Trigger();
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(throttle.ignoredTrigger());
}

// Game time is single precision, as the interval is: a tap one whole interval after an
// accepted one must pass whatever the frame steps add up to.
struct ExactIntervalCase {
  float step;
  int framesBeforeFirstTap;
  friend void PrintTo(const ExactIntervalCase& c, std::ostream* out) {
    *out << "step " << c.step << ", first tap after " << c.framesBeforeFirstTap << " frames";
  }
};

class ThrottleExactIntervalTest : public EngineTest, public testing::WithParamInterface<ExactIntervalCase> {};

TEST_P(ThrottleExactIntervalTest, PassesATapExactlyOneIntervalLater) {
  const ExactIntervalCase& c = GetParam();
  int calls = 0;
  ThrottleCallback throttle([&] { ++calls; }, "exact");
  for (int i = 0; i < c.framesBeforeFirstTap; ++i) engine().Tick(c.step);
  throttle.Trigger();
  ASSERT_EQ(calls, 1);
  for (int i = 0, frames = static_cast<int>(std::lround(1.0f / c.step)); i < frames; ++i) engine().Tick(c.step);
  throttle.Trigger();
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(throttle.ignoredTrigger());
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, ThrottleExactIntervalTest,
                         testing::Values(ExactIntervalCase{0.1f, 1}, ExactIntervalCase{0.05f, 2},
                                         ExactIntervalCase{0.02f, 1}, ExactIntervalCase{0.02f, 5}),
                         [](const testing::TestParamInfo<ExactIntervalCase>& info) {
                           return "Step" + std::to_string(std::lround(info.param.step * 1000)) + "msAfter" +
                                  std::to_string(info.param.framesBeforeFirstTap) + "Frames";
                         });

TEST_F(ThrottleDebounceTest, DebounceRunsOnceAfterTheBurst) {
  std::vector<double> firedAt;
  DebounceCallback debounce([&] { firedAt.push_back(Now()); }, 1.0f, "burst");
  std::vector<bool> ignored;
  for (double at : {0.0, 0.4, 0.8}) {
    RunUntil(at);
    debounce.Trigger();
    ignored.push_back(debounce.ignoredTrigger());
  }
  EXPECT_EQ(ignored, (std::vector<bool>{false, true, true}));

  RunUntil(1.7);
  EXPECT_TRUE(firedAt.empty());
  RunUntil(3.0);
  ASSERT_EQ(firedAt.size(), 1u);
  EXPECT_NEAR(firedAt[0], 1.8, 2 * kFrame);
}

TEST_F(ThrottleDebounceTest, ForceFinishRunsNowAndCancelsThePendingCall) {
  int calls = 0;
  DebounceCallback debounce([&] { ++calls; }, 1.0f, "force");
  debounce.ForceFinish();  // nothing pending: still runs
  EXPECT_EQ(calls, 1);

  debounce.Trigger();
  debounce.ForceFinish();
  EXPECT_EQ(calls, 2);
  RunUntil(2.0);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(debounce.IsPending());
}

// Without a callback the timing still runs as usual; nothing is called and nothing throws.
TEST_F(ThrottleDebounceTest, NullCallbacksKeepTheirTimingAndCallNothing) {
  ThrottleCallback throttle(nullptr, "none");
  throttle.Trigger();
  EXPECT_FALSE(throttle.ignoredTrigger());
  throttle.Trigger();
  EXPECT_TRUE(throttle.ignoredTrigger());  // the first call took the interval

  DebounceCallback debounce(nullptr, 0.5f, "none");
  debounce.Trigger();
  EXPECT_TRUE(debounce.IsPending());
  RunUntil(1.0);
  EXPECT_FALSE(debounce.IsPending());
  debounce.Trigger();
  debounce.ForceFinish();
  EXPECT_FALSE(debounce.IsPending());
  EXPECT_EQ(logs.Count(platform::LogLevel::Exception), 0u);
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0u);
}

TEST_F(ThrottleDebounceTest, DestroyedDebounceNeverFires) {
  int calls = 0;
  {
    DebounceCallback debounce([&] { ++calls; }, 0.5f, "gone");
    debounce.Trigger();
  }
  RunUntil(1.0);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace Quenfold
