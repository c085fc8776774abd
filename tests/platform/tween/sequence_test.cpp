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
    return FloatTween(value, end, duration)
        .SetEase(Ease::Linear)
        .OnStart(Record(name + " start"))
        .OnComplete(Record(name + " complete"));
  }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksKeepTheirTimes) {
  float a = 0, b = 0, c = 0, d = 0;
  Sequence seq = platform::CreateSequence();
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
  seq.Append(running).Append(seq).Append(taken);
  EXPECT_FLOAT_EQ(seq.Duration(), 0.0f);
  EXPECT_FALSE(running.IsNested());
  // Nor can a sequence go inside one of its own children.
  other.Append(seq);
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
  EXPECT_FLOAT_EQ(value, 0.0f);
  Frames(15);
  EXPECT_NEAR(value, 5.0f, 1e-4f);
  EXPECT_EQ(events, (std::vector<Event>{{"at start", 1}, {"at start", 41}}));
}

}  // namespace
