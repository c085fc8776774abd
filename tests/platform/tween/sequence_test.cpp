/*
 * Plays sequences of tweens at 60 frames a second and compares what happened with the frame it
 * happened on. Record makes callbacks that log an Event and Frames advances the engine, so
 * something placed at t seconds is expected on frame t * 60. The first tests cover how a sequence
 * is built, looped, completed and killed. The parameterized ones run pairs of equal timers, one
 * left asleep and one queried on each frame, and demand the same callback frames from both.
 */
#include <gtest/gtest.h>

#include "platform/frame/time.h"
#include "tween_test_support.h"

namespace {

using platform::Ease;
using platform::LoopType;
using platform::Sequence;
using platform::Tween;

class SequenceTest : public TweenTest {
 protected:
  // A linear float tween that logs its start and completion under `name`.
  Tween Logged(const std::string& name, float& value, float end, float duration) {
    // The tween writes through the reference, so value must outlive it. Linear easing keeps the
    // value proportional to the time, which the checks at half way need.
    return FloatTween(value, end, duration)
        .SetEase(Ease::Linear)
        .OnStart(Record(name + " start"))
        .OnComplete(Record(name + " complete"));
  }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksKeepTheirTimes) {
  float a = 0, b = 0, c = 0, d = 0;
  Sequence seq = platform::CreateSequence();
  // Append places at the current end and Join at the start of the last appended tween: A runs from
  // 0 to 0.5, B from 0 to 1.0, C from 1.0, where B ends, to 1.5. D runs from 0.25 to 0.5 and moves
  // nothing. The interval then ends at 1.75, frame 105.
  seq.Append(Logged("A", a, 1, 0.5f))
      .Join(Logged("B", b, 1, 1.0f))
      .Append(Logged("C", c, 1, 0.5f))
      .Insert(0.25f, Logged("D", d, 1, 0.25f))
      .InsertCallback(1.0f, Record("callback at 1"))
      .AppendInterval(0.25f)
      .AppendCallback(Record("last callback"));
  seq.OnComplete(Record("sequence complete"));
  EXPECT_FLOAT_EQ(seq.Duration(), 1.75f);

  Frames(120);
  // Events that share a frame and a time come in the order they were added: on frame 60 B
  // completes first, then C starts, then the callback runs.
  const std::vector<Event> expected = {
      {"A start", 1},       {"B start", 1},       {"D start", 15},
      {"A complete", 30},   {"D complete", 30},   {"B complete", 60},
      {"C start", 60},      {"callback at 1", 60}, {"C complete", 90},
      {"last callback", 105}, {"sequence complete", 105},
  };
  EXPECT_EQ(events, expected);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, LoopsReplayChildrenAndCallbacks) {
  struct Case {
    LoopType type;
    float midSecondLoop;
    float atEnd;
    std::vector<Event> callbacks;
  };
  // A loop is 0.5 s or 30 frames, so frame 45 is the middle of the second loop: the value is at 5,
  // going up with Restart and down with Yoyo.
  const Case cases[] = {
      {LoopType::Restart, 5.0f, 10.0f, {{"callback", 30}, {"callback", 60}}},
      // Played backwards, the second loop does not cross the callback again.
      {LoopType::Yoyo, 5.0f, 0.0f, {{"callback", 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    events.clear();
    float value = 0.0f;
    int steps = 0;
    Sequence seq = platform::CreateSequence();
    seq.Append(FloatTween(value, 10.0f, 0.5f).SetEase(Ease::Linear)).AppendCallback(Record("callback"));
    seq.SetLoops(2, c.type).OnStepComplete([&] { ++steps; });
    const int start = frame;
    Frames(45);
    EXPECT_NEAR(value, c.midSecondLoop, 1e-4f);
    Frames(15);
    EXPECT_NEAR(value, c.atEnd, 1e-4f);
    EXPECT_EQ(steps, 2);
    // The frame counter runs on from case to case, so the events are shifted to count from this
    // case's start.
    for (Event& e : events) e.frame -= start;
    EXPECT_EQ(events, c.callbacks);
  }
}

TEST_F(SequenceTest, CompletingRunsNestedCompletionsButSkipsPlacedCallbacks) {
  float a = 0, b = 0;
  Sequence seq = platform::CreateSequence();
  seq.Append(Logged("A", a, 10, 1.0f)).AppendCallback(Record("callback")).Append(Logged("B", b, 10, 1.0f));
  seq.OnComplete(Record("sequence complete"));
  Frames(30);
  // A stands at 5 here, half way. Completing takes both tweens to 10 on this same frame, 30,
  // starting B on the way, while the callback between them is passed over.
  seq.Complete();
  EXPECT_FLOAT_EQ(a, 10.0f);
  EXPECT_FLOAT_EQ(b, 10.0f);
  const std::vector<Event> expected = {
      {"A start", 1}, {"A complete", 30}, {"B start", 30}, {"B complete", 30}, {"sequence complete", 30}};
  EXPECT_EQ(events, expected);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, KillWithoutCompletingLeavesValuesWhereTheyAre) {
  float a = 0, b = 0;
  int nestedKills = 0;
  Sequence seq = platform::CreateSequence();
  seq.Append(Logged("A", a, 10, 1.0f).OnKill([&] { ++nestedKills; })).Append(Logged("B", b, 10, 1.0f));
  seq.OnComplete(Record("sequence complete"));
  Frames(30);
  seq.Kill();
  Frames(120);
  EXPECT_NEAR(a, 5.0f, 1e-4f);
  EXPECT_FLOAT_EQ(b, 0.0f);
  EXPECT_EQ(events, (std::vector<Event>{{"A start", 1}}));
  EXPECT_EQ(nestedKills, 1);
}

TEST_F(SequenceTest, NestedDelaysAndSequencesCountInTheirPlace) {
  float value = 0.0f;
  Sequence inner = platform::CreateSequence();
  inner.Append(Logged("T", value, 1, 0.5f));
  inner.SetDelay(0.25f);
  Sequence outer = platform::CreateSequence();
  outer.AppendInterval(0.5f).Append(inner);
  // The inner delay is part of its length: 0.5 + 0.25 + 0.5 = 1.25. T starts at 0.75, frame 45,
  // and completes at 1.25, frame 75.
  EXPECT_FLOAT_EQ(outer.Duration(), 1.25f);
  EXPECT_TRUE(inner.IsNested());
  Frames(90);
  EXPECT_EQ(events, (std::vector<Event>{{"T start", 45}, {"T complete", 75}}));
}

TEST_F(SequenceTest, PausedTweensInsideAWaitingSequencePlayTogether) {
  // The queue's way: each animation is paused, wrapped, and more may join the waiting wrapper.
  float a = 0, b = 0;
  Tween first = Logged("A", a, 1, 0.5f);
  first.Pause();
  Sequence wrapper = platform::CreateSequence();
  wrapper.Append(first);
  wrapper.Pause();
  Tween second = Logged("B", b, 1, 1.0f);
  second.Pause();
  // Possible because the paused wrapper has not started. Once it plays it moves both tweens,
  // although each was paused by itself: they start on frame 11 and complete on 40 and 70, their
  // 30th and 60th frames.
  wrapper.Insert(0.0f, second);
  Frames(10);
  EXPECT_TRUE(events.empty());
  wrapper.Play();
  Frames(60);
  const std::vector<Event> expected = {
      {"A start", 11}, {"B start", 11}, {"A complete", 40}, {"B complete", 70}};
  EXPECT_EQ(events, expected);
}

TEST_F(SequenceTest, RefusesTweensThatCannotBeNested) {
  float value = 0.0f;
  Tween running = FloatTween(value, 1.0f, 1.0f);
  Frames(1);
  Sequence seq = platform::CreateSequence();
  Sequence other = platform::CreateSequence();
  Tween taken = FloatTween(value, 1.0f, 2.0f);
  other.Append(taken);
  // Refused in turn: a tween that has already run, the sequence itself, and a tween that belongs
  // to another sequence. A refusal leaves the sequence as it was, and the chain goes on.
  seq.Append(running).Append(seq).Append(taken);
  EXPECT_FLOAT_EQ(seq.Duration(), 0.0f);
  EXPECT_FALSE(running.IsNested());
  // Nor can a sequence go inside one of its own children.
  other.Append(seq);
  // seq is now inside other, so this would close a ring.
  seq.Append(other);
  EXPECT_FLOAT_EQ(seq.Duration(), 0.0f);

  // A started sequence keeps its timeline.
  Sequence started = platform::CreateSequence();
  started.AppendInterval(1.0f);
  Frames(1);
  started.AppendInterval(1.0f).AppendCallback([] { FAIL(); });
  EXPECT_FLOAT_EQ(started.Duration(), 1.0f);
}

TEST_F(SequenceTest, CallbackKillingItsSequenceStopsTheRest) {
  Sequence seq = platform::CreateSequence();
  // Both callbacks are due at time 0 in the same frame, so the kill must be noticed between them.
  seq.AppendCallback([&] { seq.Kill(); }).AppendCallback(Record("after"));
  Frames(5);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, UnscaledSequenceRunsWhileTheGameIsFrozen) {
  engine().GetTime().SetTimeScale(0.0f);
  Sequence seq = platform::CreateSequence();
  seq.AppendInterval(0.5f).AppendCallback(Record("real time"));
  seq.SetUnscaled();
  Sequence frozen = platform::CreateSequence();
  frozen.AppendInterval(0.5f).AppendCallback(Record("game time"));
  Frames(60);
  EXPECT_EQ(events, (std::vector<Event>{{"real time", 30}}));
}

TEST_F(SequenceTest, KillTargetReachesSequencesHoldingTheTarget) {
  int target = 0;
  float value = 0.0f;
  Sequence seq = platform::CreateSequence();
  seq.AppendInterval(0.1f).Append(FloatTween(value, 1.0f, 1.0f).SetTarget(&target));
  // The target belongs to a child still waiting for its turn, yet the whole sequence goes, counted
  // as 1.
  EXPECT_EQ(platform::KillTarget(&target), 1);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, RestartReplaysFromTheStart) {
  float value = 0.0f;
  Sequence seq = platform::CreateSequence();
  seq.AppendCallback(Record("at start")).Append(FloatTween(value, 10.0f, 0.5f).SetEase(Ease::Linear));
  seq.SetAutoKill(false);
  Frames(40);
  EXPECT_TRUE(seq.IsComplete());
  seq.Restart();
  // Restart puts the value back at once; the callback at time 0 comes again with the next frame,
  // 41.
  EXPECT_FLOAT_EQ(value, 0.0f);
  Frames(15);
  EXPECT_NEAR(value, 5.0f, 1e-4f);
  EXPECT_EQ(events, (std::vector<Event>{{"at start", 1}, {"at start", 41}}));
}

}  // namespace

// A timer left alone between its callbacks sleeps until the next one is due; its twin, asked
// for its position every frame, moves frame by frame. Both must call back on the same frames
// and stand at the same place, whatever is done to them on the way.
struct SleepingTimerCase {
  std::string name;
  std::function<Tween(std::function<void()> callback)> make;
  // Done to both timers at the start of frame `at`.
  int at = -1;
  // May be empty when at is -1: the loop counts frames from 0, so it is not called then.
  std::function<void(Tween&)> change;
  float gameTimeScale = 1.0f;
  friend std::ostream& operator<<(std::ostream& os, const SleepingTimerCase& c) { return os << c.name; }
};

class SleepingTimerTest : public SequenceTest, public ::testing::WithParamInterface<SleepingTimerCase> {};

TEST_P(SleepingTimerTest, CallsBackOnTheFramesOfAFrameByFrameTimer) {
  const SleepingTimerCase& c = GetParam();
  engine().GetTime().SetTimeScale(c.gameTimeScale);
  Tween alone = c.make(Record("alone"));
  Tween watched = c.make(Record("watched"));
  std::vector<int> aloneFrames;
  std::vector<int> watchedFrames;
  for (int f = 0; f < 400; ++f) {
    if (f == c.at) {
      c.change(alone);
      c.change(watched);
    }
    Frames(1);
    (void)watched.Elapsed();
    // Rarely: asking wakes the timer.
    if (f % 97 == 96) {
      ASSERT_EQ(alone.IsActive(), watched.IsActive()) << "frame " << frame;
      ASSERT_FLOAT_EQ(alone.Elapsed(false), watched.Elapsed(false)) << "frame " << frame;
    }
  }
  for (const Event& e : events) (e.what == "alone" ? aloneFrames : watchedFrames).push_back(e.frame);
  // Two empty lists would be equal too and prove nothing.
  EXPECT_FALSE(aloneFrames.empty());
  EXPECT_EQ(aloneFrames, watchedFrames);
}

Tween LoopingCallbackTimer(std::function<void()> callback) {
  Sequence seq = platform::CreateSequence();
  // Calls back 0.7 s into a loop of 1 s, first on frame 42. It does not end by itself, so there is
  // time to change it on the way.
  seq.AppendInterval(0.7f).AppendCallback(std::move(callback)).AppendInterval(0.3f);
  seq.SetLoops(-1).SetAutoKill(false);
  return seq;
}

INSTANTIATE_TEST_SUITE_P(
    Timers, SleepingTimerTest,
    ::testing::Values(
        SleepingTimerCase{"LoopingSequence", LoopingCallbackTimer, -1, {}},
        SleepingTimerCase{"DelayedCallWithLoops",
                          [](std::function<void()> cb) { return platform::DelayedCall(0.45f, std::move(cb)).SetLoops(5); }, -1, {}},
        // Events closer together than a frame: the timer has no frame to sleep through.
        SleepingTimerCase{"DelayedCallQuickerThanAFrame",
                          [](std::function<void()> cb) { return platform::DelayedCall(0.01f, std::move(cb)).SetLoops(300); },
                          -1, {}},
        SleepingTimerCase{"CallbacksAboutAFrameApart",
                          [](std::function<void()> cb) {
                            // One loop is 0.021 s against a frame of about 0.0167 s, so a callback
                            // comes on some frames and is missing on others.
                            Sequence seq = platform::CreateSequence();
                            seq.AppendInterval(0.012f).AppendCallback(std::move(cb)).AppendInterval(0.009f);
                            seq.SetLoops(-1).SetAutoKill(false);
                            return Tween(seq);
                          },
                          -1,
                          {}},
        SleepingTimerCase{"DelayThenCallbacks",
                          [](std::function<void()> cb) {
                            Sequence seq = platform::CreateSequence();
                            // The delay comes first, so the callbacks fall at 0.8 and 2.5 s. cb is
                            // used twice and so is copied, not moved.
                            seq.InsertCallback(0.2f, cb).InsertCallback(1.9f, cb).AppendInterval(0.5f);
                            seq.SetDelay(0.6f);
                            return Tween(seq);
                          },
                          -1,
                          {}},
        SleepingTimerCase{"TimeScaleChangedWhileWaiting", LoopingCallbackTimer, 50,
                          [](Tween& t) { t.SetTimeScale(2.5f); }},
        SleepingTimerCase{"PausedWhileWaiting", LoopingCallbackTimer, 50, [](Tween& t) { t.Pause(); }},
        SleepingTimerCase{"RewoundAndPlayedWhileWaiting", LoopingCallbackTimer, 100,
                          [](Tween& t) {
                            // After 100 frames the second callback, due at 1.7 s, is two frames
                            // away; starting over puts the next one 42 frames on instead.
                            t.Rewind();
                            t.Play();
                          }},
        SleepingTimerCase{"MovedWhileWaiting", LoopingCallbackTimer, 70, [](Tween& t) { t.Goto(3.65f, true); }},
        SleepingTimerCase{"UnscaledInSlowGameTime",
                          [](std::function<void()> cb) { return LoopingCallbackTimer(std::move(cb)).SetUnscaled(); },
                          -1, nullptr, 0.25f},
        SleepingTimerCase{"ScaledInFastGameTime", LoopingCallbackTimer, -1, nullptr, 7.0f}),
    [](const ::testing::TestParamInfo<SleepingTimerCase>& info) { return info.param.name; });

// Operations by id and target reach a sleeping timer as they reach a moving one.
TEST_F(SequenceTest, OperationsByIdAndTargetReachASleepingTimer) {
  int target = 0;
  Tween timer = LoopingCallbackTimer(Record("tick")).SetId("timer").SetTarget(&target);
  Frames(20);
  EXPECT_EQ(platform::Pause("timer"), 1);
  // Two callbacks would fall within these frames if the pause by id had missed the sleeping timer.
  Frames(120);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(platform::Play("timer"), 1);
  // The callback is due 42 frames into the timer's own time: 20 were played before the pause, so
  // 22 remain after it.
  EXPECT_EQ(FramesUntil([&] { return !events.empty(); }), 20 + 120 + 22);
  EXPECT_TRUE(platform::IsTweeningTarget(&target));
  EXPECT_EQ(platform::KillTarget(&target), 1);
  Frames(120);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_FALSE(timer.IsActive());
}

// A callback that plays a paused timer made after its own moves it in the same frame; one made
// before it waits for the next frame, as the frame had passed it.
TEST_F(SequenceTest, ATimerPlayedDuringAFrameMovesAsItsPlaceInTheFrameSays) {
  Tween before = platform::DelayedCall(1.0f, Record("before")).SetAutoKill(false);
  before.Pause();
  Tween trigger = platform::DelayedCall(0.5f, [&] {});
  Tween after = platform::DelayedCall(1.0f, Record("after")).SetAutoKill(false);
  after.Pause();
  // Set once the three timers exist, because the trigger has to be made between the other two and
  // yet refer to both. It completes on frame 30: after still moves in that frame and ends on 89,
  // before first moves on 31 and ends on 90, each on its 60th frame.
  trigger.OnComplete([&] {
    before.Play();
    after.Play();
  });
  Frames(200);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], (Event{"after", 89}));
  EXPECT_EQ(events[1], (Event{"before", 90}));
}
