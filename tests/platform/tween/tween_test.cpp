#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/frame/time.h"
#include "tween_test_support.h"

namespace {

using platform::Ease;
using platform::LoopType;
using platform::Tween;

TEST_F(TweenTest, CompletesOnTheExpectedFrameAndCallsBackOnce) {
  struct Case {
    const char* name;
    float duration;
    float delay;
    int loops;
    float dt;
    int completeFrame;
  };
  const Case cases[] = {
      {"one second at 60 fps", 1.0f, 0.0f, 1, 1.0f / 60.0f, 60},
      {"delay then duration", 1.0f, 0.5f, 1, 1.0f / 60.0f, 90},
      {"three loops", 0.5f, 0.0f, 3, 1.0f / 60.0f, 90},
      // 50 steps of 0.02f sum to just under 1 in floats; the tween still ends on frame 50.
      {"steps that sum short", 1.0f, 0.0f, 1, 0.02f, 50},
      {"shorter than it looks", 0.1f, 0.0f, 1, 1.0f / 60.0f, 6},
      {"zero duration", 0.0f, 0.0f, 1, 1.0f / 60.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float value = 0.0f;
    int completions = 0;
    const int startFrame = frame;
    Tween t = FloatTween(value, 1.0f, c.duration)
                  .SetDelay(c.delay)
                  .SetLoops(c.loops)
                  .OnComplete([&] { ++completions; });
    EXPECT_FLOAT_EQ(t.FullDuration(), c.delay + c.duration * c.loops);
    EXPECT_EQ(FramesUntil([&] { return completions > 0; }, 600, c.dt) - startFrame, c.completeFrame);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
    Frames(30, c.dt);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTest, EasesShapeTheValueOnTheWay) {
  struct Case {
    Ease ease;
    float atQuarter;
    float atHalf;
  };
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.5f},      {Ease::InQuad, 0.0625f, 0.25f},
      {Ease::OutQuad, 0.4375f, 0.75f},  {Ease::InOutQuad, 0.125f, 0.5f},
      {Ease::InCubic, 0.015625f, 0.125f}, {Ease::OutCubic, 0.578125f, 0.875f},
      {Ease::InOutCubic, 0.0625f, 0.5f},
      // Back pulls back before the start or overshoots the end by about a tenth.
      {Ease::InBack, -0.064137f, -0.087698f},   {Ease::OutBack, 0.817410f, 1.087697f},
      {Ease::InOutBack, -0.099682f, 0.5f},
      {Ease::InElastic, -0.005524f, -0.015625f}, {Ease::OutElastic, 0.911612f, 1.015625f},
      {Ease::InOutElastic, 0.011969f, 0.5f},
      {Ease::InBounce, 0.027344f, 0.234375f},   {Ease::OutBounce, 0.472656f, 0.765625f},
      {Ease::InOutBounce, 0.117188f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    float value = 0.0f;
    FloatTween(value, 1.0f, 1.0f).SetEase(c.ease);
    Frames(15);
    EXPECT_NEAR(value, c.atQuarter, 1e-5f);
    Frames(15);
    EXPECT_NEAR(value, c.atHalf, 1e-5f);
    Frames(30);
    EXPECT_EQ(value, 1.0f) << "every curve ends on the end value";
  }
  // No ease given: the library default, out-quad.
  float value = 0.0f;
  FloatTween(value, 1.0f, 1.0f);
  Frames(30);
  EXPECT_NEAR(value, 0.75f, 1e-5f);
}

TEST_F(TweenTest, LoopTypesRepeatReverseOrAccumulate) {
  struct Case {
    LoopType type;
    float midSecondLoop;
    float atEnd;
  };
  const Case cases[] = {
      {LoopType::Restart, 5.0f, 10.0f},
      {LoopType::Yoyo, 5.0f, 0.0f},
      {LoopType::Incremental, 15.0f, 20.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    float value = 0.0f;
    int steps = 0;
    int completions = 0;
    FloatTween(value, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(2, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completions; });
    Frames(45);
    EXPECT_NEAR(value, 7.5f, 1e-4f);  // first loop, alike for all
    Frames(45);
    EXPECT_NEAR(value, c.midSecondLoop, 1e-4f);
    Frames(30);
    EXPECT_NEAR(value, c.atEnd, 1e-4f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndCompleteDoesNothing) {
  float value = 0.0f;
  int completions = 0;
  Tween t = FloatTween(value, 1.0f, 1.0f).SetLoops(-1).OnComplete([&] { ++completions; });
  EXPECT_EQ(t.Duration(), std::numeric_limits<float>::infinity());
  Frames(150);
  EXPECT_EQ(t.CompletedLoops(), 2);
  t.Complete();
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_EQ(completions, 0);
  t.Kill(true);  // nothing to complete, only killed
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, TimeScalesAndUnscaledTime) {
  struct Case {
    const char* name;
    float gameTimeScale;
    float tweenTimeScale;
    bool unscaled;
    int completeFrame;  // -1: not within 200 frames
  };
  const Case cases[] = {
      {"tween twice as fast", 1.0f, 2.0f, false, 30},
      {"game at half speed", 0.5f, 1.0f, false, 120},
      {"game frozen", 0.0f, 1.0f, false, -1},
      {"real time under a frozen game", 0.0f, 1.0f, true, 60},
      {"real time under a slow game", 0.5f, 1.0f, true, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine().GetTime().SetTimeScale(c.gameTimeScale);
    float value = 0.0f;
    bool done = false;
    const int startFrame = frame;
    Tween t = FloatTween(value, 1.0f, 1.0f)
                  .SetTimeScale(c.tweenTimeScale)
                  .SetUnscaled(c.unscaled)
                  .OnComplete([&] { done = true; });
    const int at = FramesUntil([&] { return done; }, 200);
    EXPECT_EQ(at < 0 ? -1 : at - startFrame, c.completeFrame);
    t.Kill();
  }
}

TEST_F(TweenTest, DelayedCallsFireOnTimeRepeatAndDieById) {
  int once = 0;
  platform::DelayedCall(1.0f, [&] { ++once; });
  std::vector<int> repeats;
  platform::DelayedCall(0.5f, [&] { repeats.push_back(frame); }).SetLoops(-1).SetId("ticker");
  Frames(59);
  EXPECT_EQ(once, 0);
  Frames(1);
  EXPECT_EQ(once, 1);
  Frames(40);
  EXPECT_EQ(repeats, (std::vector<int>{30, 60, 90}));
  EXPECT_TRUE(platform::IsTweening("ticker"));
  EXPECT_EQ(platform::Kill("ticker"), 1);
  Frames(60);
  EXPECT_EQ(repeats.size(), 3u);
  EXPECT_EQ(once, 1);

  // Killing with completion runs a pending call at once.
  int pending = 0;
  platform::DelayedCall(5.0f, [&] { ++pending; }).SetId("save");
  EXPECT_EQ(platform::Kill("save", true), 1);
  EXPECT_EQ(pending, 1);
  EXPECT_EQ(platform::Kill("save"), 0);
}

TEST_F(TweenTest, PauseResumeRewindAndRestart) {
  float value = 0.0f;
  std::vector<std::string> calls;
  Tween t = FloatTween(value, 10.0f, 1.0f)
                .SetEase(Ease::Linear)
                .SetAutoKill(false)
                .OnStart([&] { calls.push_back("start"); })
                .OnPlay([&] { calls.push_back("play"); })
                .OnComplete([&] { calls.push_back("complete"); });
  Frames(30);
  t.Pause();
  Frames(30);
  EXPECT_NEAR(value, 5.0f, 1e-4f);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  Frames(30);
  EXPECT_NEAR(value, 10.0f, 1e-4f);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_TRUE(t.IsActive());  // kept: autoKill off
  t.Play();                   // a completed tween stays complete
  EXPECT_FALSE(t.IsPlaying());

  t.Rewind();
  EXPECT_NEAR(value, 0.0f, 1e-4f);
  EXPECT_FALSE(t.IsPlaying());
  t.Restart();
  Frames(60);
  EXPECT_NEAR(value, 10.0f, 1e-4f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "play", "play", "complete", "play", "complete"}));
}

TEST_F(TweenTest, KeptTimerRestartsFromScratchOnEachTrigger) {
  // A debounce: a paused one-shot timer that each trigger rewinds and plays again.
  std::vector<bool> wasRunning;
  Tween timer = platform::DelayedCall(1.0f, Record("fired")).SetAutoKill(false);
  timer.Pause();
  auto trigger = [&] {
    wasRunning.push_back(timer.IsPlaying());
    timer.Pause();
    timer.Rewind();
    timer.Play();
  };
  trigger();
  Frames(24);
  trigger();
  Frames(24);
  trigger();
  Frames(120);
  EXPECT_EQ(wasRunning, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(events, (std::vector<Event>{{"fired", 108}}));
  // Once fired it waits for the next trigger.
  trigger();
  Frames(60);
  EXPECT_EQ(wasRunning.back(), false);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
  struct Case {
    bool complete;
    float value;
    int completions;
  };
  for (const Case c : {Case{false, 5.0f, 0}, Case{true, 10.0f, 1}}) {
    SCOPED_TRACE(c.complete);
    float value = 0.0f;
    int completions = 0;
    int kills = 0;
    Tween t = FloatTween(value, 10.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { ++completions; })
                  .OnKill([&] { ++kills; });
    Frames(30);
    t.Kill(c.complete);
    EXPECT_NEAR(value, c.value, 1e-4f);
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(kills, 1);
    t.Kill(true);  // a dead handle is a no-op
    Frames(60);
    EXPECT_NEAR(value, c.value, 1e-4f);
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(kills, 1);
  }
}

TEST_F(TweenTest, CompleteOfAnUnstartedTweenStartsItFirst) {
  float value = 2.0f;
  std::vector<std::string> calls;
  Tween t = FloatTween(value, 10.0f, 1.0f)
                .SetDelay(3.0f)
                .OnStart([&] { calls.push_back("start"); })
                .OnComplete([&] { calls.push_back("complete"); });
  t.Complete();
  EXPECT_FLOAT_EQ(value, 10.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DeadHandlesAreHarmless) {
  Tween never;
  never.Kill(true);
  never.Play();
  never.SetId("x").SetLoops(3).OnComplete([] { FAIL(); });
  EXPECT_FALSE(never.IsActive());
  EXPECT_EQ(never.Duration(), 0.0f);

  // A handle kept past its tween system.
  Tween orphan;
  {
    platform::TweenSystem local;
    orphan = local.DelayedCall(1.0f, [] {});
    EXPECT_TRUE(orphan.IsActive());
  }
  orphan.Kill();
  orphan.Complete();
  EXPECT_FALSE(orphan.IsActive());

  // A recycled record is not reachable through an old handle.
  Tween first = platform::DelayedCall(1.0f, [] {});
  first.Kill();
  Frames(1);
  Tween second = platform::DelayedCall(1.0f, [] {});
  first.Kill();
  EXPECT_TRUE(second.IsActive());
  EXPECT_NE(first, second);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
  float value = 0.0f;
  Tween self;
  self = FloatTween(value, 1.0f, 1.0f).OnUpdate([&] {
    if (value > 0.5f) self.Kill();
  });
  Tween other = platform::DelayedCall(2.0f, [] { FAIL(); });
  platform::DelayedCall(0.5f, [&] {
    other.Kill();
    platform::DelayedCall(0.5f, Record("chained"));
  });
  Frames(120);
  EXPECT_FALSE(self.IsActive());
  EXPECT_LT(value, 1.0f);
  // Made on frame 30, it first moves on frame 31 and runs its half second from there.
  EXPECT_EQ(events, (std::vector<Event>{{"chained", 60}}));
}

// Roots paused or nested as soon as they are made, and played again, move once a frame in the
// order they were made, whether made between frames or by a callback during one.
TEST_F(TweenTest, RootsPausedOrNestedAsTheyAreMadeMoveOnceAFrameInTheOrderMade) {
  for (const bool duringAFrame : {false, true}) {
    SCOPED_TRACE(duringAFrame ? "made during a frame" : "made between frames");
    std::string order;
    Tween paused;
    auto make = [&] {
      auto logged = [&order](char name) {
        return platform::DelayedCall(10.0f, [] {}).OnUpdate([&order, name] { order += name; });
      };
      logged('a');
      Tween b = logged('b');
      b.Pause();
      b.Play();
      paused = logged('c');
      paused.Pause();
      platform::Sequence seq = platform::CreateSequence();
      seq.Append(logged('d'));
      Tween e = logged('e');
      logged('f');
      e.Pause();
      e.Play();
    };
    if (duringAFrame) {
      platform::DelayedCall(0.0f, make);
      Frames(1);
      EXPECT_EQ(order, "");
    } else {
      make();
    }
    Frames(2);
    EXPECT_EQ(order, "abdefabdef");
    order.clear();
    paused.Play();
    Frames(1);
    EXPECT_EQ(order, "abcdef");
    platform::KillAll();
  }
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
  platform::DelayedCall(0.1f, [] { throw std::runtime_error("boom"); });
  int later = 0;
  platform::DelayedCall(0.1f, [&] { ++later; });
  Frames(10);
  EXPECT_EQ(later, 1);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Exception, "boom"));
}

TEST_F(TweenTest, KillByTargetAndFindById) {
  int a = 0, b = 0;
  float value = 0.0f;
  FloatTween(value, 1.0f, 1.0f).SetTarget(&a).SetId("fade");
  FloatTween(value, 1.0f, 1.0f).SetTarget(&a);
  FloatTween(value, 1.0f, 1.0f).SetTarget(&b).SetId("fade");
  EXPECT_EQ(engine().Tweens().Find("fade").size(), 2u);
  EXPECT_TRUE(platform::IsTweeningTarget(&a));
  EXPECT_EQ(platform::KillTarget(&a), 2);
  EXPECT_FALSE(platform::IsTweeningTarget(&a));
  EXPECT_EQ(engine().Tweens().ActiveCount(), 1);
  EXPECT_EQ(platform::KillAll(), 1);
}

// Kills by id and by target reach the tweens named so when asked, in the order they were made,
// also when names change after making and when earlier ones with the name are gone.
TEST_F(TweenTest, KillsByIdAndTargetFollowRenamesInTheOrderMade) {
  int a = 0, b = 0;
  float value = 0.0f;
  std::vector<std::string> killed;
  auto make = [&](const char* label) { return FloatTween(value, 1.0f, 1.0f).OnKill([&killed, label] { killed.push_back(label); }); };
  make("1").SetId("old").SetTarget(&b);
  make("2").SetId("fade").SetTarget(&a);
  make("3").SetId("old").SetId("fade").SetTarget(&b).SetTarget(&a);
  Tween gone = make("4").SetId("fade").SetTarget(&a);
  make("5").SetId("fade").SetTarget(&a);
  gone.Kill();
  killed.clear();
  Frames(1);
  EXPECT_EQ(engine().Tweens().Find("old").size(), 1u);
  EXPECT_EQ(platform::Kill("fade"), 3);
  EXPECT_EQ(killed, (std::vector<std::string>{"2", "3", "5"}));
  EXPECT_FALSE(platform::IsTweeningTarget(&a));
  killed.clear();
  make("6").SetTarget(&a);
  EXPECT_EQ(platform::KillTarget(&b), 1);
  EXPECT_EQ(platform::KillTarget(&a), 1);
  EXPECT_EQ(killed, (std::vector<std::string>{"1", "6"}));
  EXPECT_EQ(engine().Tweens().ActiveCount(), 0);
}

// Operations on every root (all of them, an empty id, a null target) reach the roots in the order
// they were made, also when a later tween took the place of an earlier dead one, and leave the
// tweens inside a sequence to their sequence.
TEST_F(TweenTest, OperationsOnEveryRootGoInTheOrderMade) {
  struct Case {
    const char* name;
    std::function<int()> operation;
  };
  const Case cases[] = {
      {"all", [] { return platform::KillAll(); }},
      {"empty id", [] { return platform::Kill(""); }},
      {"null target", [] { return platform::KillTarget(nullptr); }},
  };
  float value = 0.0f;
  std::vector<std::string> killed;
  auto make = [&](const char* label) { return FloatTween(value, 1.0f, 1.0f).OnKill([&killed, label] { killed.push_back(label); }); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tween gone = make("gone");
    make("first");
    gone.Kill();
    Frames(1);  // frees the place of the dead one
    make("second");
    platform::Sequence seq = platform::CreateSequence();
    seq.Append(make("nested")).OnKill([&killed] { killed.push_back("sequence"); });
    killed.clear();
    EXPECT_EQ(engine().Tweens().ActiveCount(), 3);
    EXPECT_EQ(c.operation(), 3);
    EXPECT_EQ(killed, (std::vector<std::string>{"first", "second", "nested", "sequence"}));
    EXPECT_EQ(engine().Tweens().ActiveCount(), 0);
    Frames(1);
  }
}

// Names given before anything is asked for by name count as they stand when first asked: renamed,
// killed and nested tweens too; and names changed after that are followed.
TEST_F(TweenTest, NamesGivenBeforeTheFirstQuestionByNameCountAsTheyStand) {
  float value = 0.0f;
  FloatTween(value, 1.0f, 1.0f).SetId("a");
  FloatTween(value, 1.0f, 1.0f).SetId("b").SetId("a");
  FloatTween(value, 1.0f, 1.0f).SetId("a").Kill();  // dead, not yet freed
  Tween renamed = FloatTween(value, 1.0f, 1.0f).SetId("a");
  platform::Sequence seq = platform::CreateSequence();
  seq.Append(FloatTween(value, 1.0f, 1.0f).SetId("a"));
  EXPECT_EQ(engine().Tweens().Find("a").size(), 3u);
  EXPECT_FALSE(platform::IsTweening("b"));
  Frames(1);  // frees the dead one, whose place the next tween takes
  FloatTween(value, 1.0f, 1.0f).SetId("d");
  renamed.SetId("c");
  EXPECT_EQ(engine().Tweens().Find("a").size(), 2u);
  EXPECT_EQ(platform::Kill("c"), 1);
  EXPECT_EQ(platform::Kill("a"), 2);
  EXPECT_FALSE(platform::IsTweening("a"));
  EXPECT_EQ(platform::Kill("d"), 1);
  EXPECT_EQ(engine().Tweens().ActiveCount(), 1) << "the sequence, whose tween with the name is nested";
}

// A name or target whose tweens all died gives its place in the index to the next new one: the
// index must then answer for the new one only, and each tween's steps and callbacks, small or large,
// must run and let go of what they hold when the tween dies.
TEST_F(TweenTest, IdsAndTargetsComeAndGoAndStepsOfAnySizeLetGoOfWhatTheyHold) {
  int a = 0, b = 0;
  float value = 0.0f;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const std::string first = "a first name longer than fits in place " + std::to_string(round);
    const std::string second = "short" + std::to_string(round);
    Tween gone = FloatTween(value, 1.0f, 1.0f).SetId(first).SetTarget(&a);
    gone.Kill();
    Frames(1);
    FloatTween(value, 1.0f, 1.0f).SetId(second).SetTarget(&b);
    EXPECT_TRUE(engine().Tweens().Find(first).empty());
    EXPECT_EQ(engine().Tweens().Find(second).size(), 1u);
    EXPECT_FALSE(platform::IsTweeningTarget(&a));
    EXPECT_TRUE(platform::IsTweeningTarget(&b));
    EXPECT_EQ(platform::Kill(second), 1);
    Frames(1);
  }

  auto held = std::make_shared<int>(7);
  std::array<char, 300> large{};
  large[299] = 'x';
  int small = 0, big = 0;
  float stepped = 0.0f;
  Tween kept = platform::MakeTween(
      [held, large, &stepped](platform::TweenOp op, double k) {
        if (op == platform::TweenOp::Apply) stepped = static_cast<float>(k) * static_cast<float>(large[299] == 'x');
        return true;
      },
      0.5f);
  kept.SetEase(Ease::Linear)
      .OnStart([held, &small] { small += *held; })
      .OnComplete([held, large, &big] { big += large[299] == 'x' ? 1 : 100; })
      .OnKill(std::function<void()>());
  EXPECT_EQ(held.use_count(), 4);
  Frames(40);
  EXPECT_FLOAT_EQ(stepped, 1.0f);
  EXPECT_EQ(small, 7);
  EXPECT_EQ(big, 1);
  Frames(1);
  EXPECT_EQ(held.use_count(), 1) << "a dead tween keeps nothing it was given";
}

// More names and targets than the index keeps while none of their tweens live: one met again
// finds only its new tween, one not met again finds none.
TEST_F(TweenTest, ManyNamesAndTargetsComeAndGo) {
  constexpr int kNames = 600;
  float value = 0.0f;
  std::vector<int> targets(kNames);
  auto name = [](int i) { return "name " + std::to_string(i); };
  for (int i = 0; i < kNames; ++i) FloatTween(value, 1.0f, 1.0f).SetId(name(i)).SetTarget(&targets[i]);
  EXPECT_EQ(platform::KillAll(), kNames);
  Frames(1);
  for (int i = 0; i < kNames; i += 2) FloatTween(value, 1.0f, 1.0f).SetId(name(i)).SetTarget(&targets[i]);
  for (int i = 0; i < kNames; ++i) {
    const bool again = i % 2 == 0;
    EXPECT_EQ(engine().Tweens().Find(name(i)).size(), again ? 1u : 0u) << i;
    EXPECT_EQ(platform::IsTweeningTarget(&targets[i]), again) << i;
  }
  EXPECT_EQ(platform::Kill(name(4)), 1);
  EXPECT_EQ(platform::KillTarget(&targets[6]), 1);
  EXPECT_EQ(engine().Tweens().ActiveCount(), kNames / 2 - 2);
}

TEST_F(TweenTest, FromAndRelativeValues) {
  float from = 3.0f;
  FloatTween(from, 10.0f, 1.0f).SetEase(Ease::Linear).From();
  EXPECT_FLOAT_EQ(from, 10.0f);  // jumps to the end value at once
  float relative = 3.0f;
  FloatTween(relative, 10.0f, 1.0f).SetEase(Ease::Linear).SetRelative();
  Frames(30);
  EXPECT_NEAR(from, 6.5f, 1e-4f);
  EXPECT_NEAR(relative, 8.0f, 1e-4f);
  Frames(30);
  EXPECT_FLOAT_EQ(from, 3.0f);
  EXPECT_FLOAT_EQ(relative, 13.0f);
}

TEST_F(TweenTest, IntegerAndColourValues) {
  // One unit per second, linear: a countdown from 10.
  int seconds = 10;
  platform::To([&] { return seconds; }, [&](int v) { seconds = v; }, 0, 10.0f).SetEase(Ease::Linear);
  Frames(60 * 3 + 40);  // 3.67 s in
  EXPECT_EQ(seconds, 6);

  struct Rgba {
    float r, g, b, a;
  };
  Rgba colour{0.0f, 0.0f, 0.0f, 1.0f};
  platform::To([&] { return colour; }, [&](Rgba c) { colour = c; }, Rgba{1.0f, 0.5f, 0.0f, 0.0f}, 1.0f)
      .SetEase(Ease::Linear);
  Frames(30);
  EXPECT_NEAR(colour.r, 0.5f, 1e-4f);
  EXPECT_NEAR(colour.g, 0.25f, 1e-4f);
  EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
}

TEST_F(TweenTest, ElapsedAndDurationQueries) {
  float value = 0.0f;
  Tween t = FloatTween(value, 1.0f, 0.5f).SetDelay(0.25f).SetLoops(3);
  EXPECT_FLOAT_EQ(t.Duration(false), 0.5f);
  EXPECT_FLOAT_EQ(t.Duration(), 1.5f);
  EXPECT_FLOAT_EQ(t.Delay(), 0.25f);
  EXPECT_FLOAT_EQ(t.FullDuration(), 1.75f);
  Frames(60);  // 0.75 s of body
  EXPECT_NEAR(t.Elapsed(), 0.75f, 1e-4f);
  EXPECT_NEAR(t.Elapsed(false), 0.25f, 1e-4f);
  EXPECT_EQ(t.CompletedLoops(), 1);
  EXPECT_NEAR(t.ElapsedPercentage(), 0.5f, 1e-4f);
}

}  // namespace

// Owners kill their timers while the engine is torn down, when no tween system is left.
TEST(TweenWithoutSystemTest, KillsReachNothing) {
  ASSERT_EQ(platform::TweenSystem::CurrentOrNull(), nullptr);
  int owner = 0;
  EXPECT_EQ(platform::KillTarget(&owner), 0);
  EXPECT_EQ(platform::Kill("timer", true), 0);
  EXPECT_EQ(platform::KillAll(), 0);
}
