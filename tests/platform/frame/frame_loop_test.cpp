#include "platform/frame/frame_loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/frame/frame_clock.h"
#include "platform/frame/routine.h"
#include "platform/frame/time.h"
#include "support/engine_fixture.h"

namespace {

using platform::FrameLoop;

constexpr double kBudget = 1.0 / 60.0;

// A clock that moves only when a frame does work on it or the loop sleeps on it.
class FakeClock final : public platform::FrameClock {
 public:
  double now = 0.0;
  std::vector<double> sleeps;  // the times slept until

  double Now() override { return now; }
  void SleepUntil(double time) override {
    sleeps.push_back(time);
    if (time > now) now = time;
  }
};

struct Frame {
  float step;
  double realtime;
};

// Frames whose work takes the given times (seconds), one after the other, on the fake clock.
class FrameLoopTest : public ::testing::Test {
 protected:
  FrameLoopTest()
      : loop(clock, [this](float step, double realtime) {
          frames.push_back({step, realtime});
          clock.now += work;
          if (present) present();
        }) {}

  void Run(const std::vector<double>& workTimes) {
    for (double w : workTimes) {
      work = w;
      loop.RunFrame();
    }
  }
  std::vector<float> Steps() const {
    std::vector<float> out;
    for (const Frame& f : frames) out.push_back(f.step);
    return out;
  }

  FakeClock clock;
  double work = 0.0;
  std::function<void()> present;  // what presenting the frame costs, beyond its work
  std::vector<Frame> frames;
  FrameLoop loop;
};

MATCHER_P(Near, expected, "") { return std::fabs(arg - expected) < 1e-6; }

TEST_F(FrameLoopTest, QuickFramesSleepToTheirSlotAndStepOneBudget) {
  Run({0.004, 0.004, 0.004, 0.004});
  EXPECT_THAT(clock.sleeps, ::testing::ElementsAre(Near(kBudget), Near(2 * kBudget), Near(3 * kBudget),
                                                   Near(4 * kBudget)));
  // The first frame has nothing to measure and takes one budget.
  EXPECT_THAT(Steps(), ::testing::Each(Near(kBudget)));
  EXPECT_EQ(loop.FrameCount(), 4);
}

TEST_F(FrameLoopTest, AHitchIsCutShortWhileRealTimeKeepsUpAndNoBurstFollows) {
  Run({0.004, 0.5, 0.004, 0.004, 0.004});
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_THAT(frames[2].step, Near(FrameLoop::kDefaultMaxStep)) << "half a second measured, cut to the maximum";
  EXPECT_THAT(frames[2].realtime, Near(kBudget + 0.5)) << "real time is the clock";
  // After the hitch the schedule starts again from the late frame: one budget apart, no catching up.
  EXPECT_THAT(frames[3].step, Near(kBudget));
  EXPECT_THAT(frames[4].step, Near(kBudget));
  EXPECT_THAT(frames[4].realtime - frames[3].realtime, Near(kBudget));
}

TEST_F(FrameLoopTest, ASlightlyLateFrameIsFollowedAtOnceAndTheCadenceHolds) {
  Run({0.004, 0.021, 0.001, 0.004});
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_THAT(frames[2].step, Near(0.021)) << "started as soon as the late frame ended";
  EXPECT_THAT(frames[3].realtime, Near(3 * kBudget)) << "back on its slot";
}

TEST_F(FrameLoopTest, WithVsyncThePresentPacesAndAHiddenWindowStillSleeps) {
  loop.SetVsync(true);
  // The present waits for the next refresh of a 60 Hz display.
  present = [this] { clock.now = std::ceil(clock.now / kBudget - 1e-9) * kBudget; };
  Run({0.004, 0.004, 0.004});
  EXPECT_TRUE(clock.sleeps.empty()) << "the display already waited";
  EXPECT_THAT(Steps(), ::testing::Each(Near(kBudget)));

  // A window that does not wait (hidden, or minimised) must not spin.
  present = nullptr;
  frames.clear();
  Run({0.001, 0.001});
  EXPECT_EQ(clock.sleeps.size(), 2u);
  EXPECT_GT(frames[1].step, 0.9 * kBudget);
}

TEST_F(FrameLoopTest, TheTargetFrameRateSetsTheBudget) {
  loop.SetTargetFrameRate(30);
  loop.SetTargetFrameRate(0);  // ignored
  Run({0.004, 0.004, 0.004});
  EXPECT_EQ(loop.TargetFrameRate(), 30);
  EXPECT_THAT(frames[2].step, Near(1.0 / 30.0));
  EXPECT_THAT(frames[2].realtime, Near(2.0 / 30.0));
}

// The loop driving an engine: game time takes the cut step, real time and real-time waits follow
// the clock.
class FrameLoopEngineTest : public EngineTest {};

platform::Routine WaitRealtime(double seconds, bool* done) {
  co_await platform::SecondsRealtime(seconds);
  *done = true;
}

TEST_F(FrameLoopEngineTest, TheEngineSeesTheCutStepAndTheRealClock) {
  FakeClock clock;
  double work = 0.004;
  FrameLoop loop(clock, [&](float step, double realtime) {
    engine().Tick(step, realtime);
    clock.now += work;
  });
  bool done = false;
  loop.RunFrame();
  engine().StartRoutine(WaitRealtime(0.3, &done));
  work = 0.4;  // a hitch
  loop.RunFrame();
  loop.RunFrame();
  const platform::Time& time = engine().GetTime();
  EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), FrameLoop::kDefaultMaxStep);
  EXPECT_NEAR(time.TimeSinceStartPrecise(), kBudget + kBudget + FrameLoop::kDefaultMaxStep, 1e-6);
  EXPECT_NEAR(time.RealtimeSinceStartupPrecise(), kBudget + 0.4, 1e-6);
  EXPECT_TRUE(done) << "0.3 s of real time passed, though game time moved less";
}

}  // namespace
