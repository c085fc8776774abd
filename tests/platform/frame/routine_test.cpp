#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/frame/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

namespace {

using platform::Component;
using platform::NextFrame;
using platform::Routine;
using platform::RoutineId;
using platform::SceneObject;
using platform::Seconds;
using platform::SecondsRealtime;
using platform::Until;
using ::testing::ElementsAre;

class Host : public Component {};

// Counts live instances, so a test sees whether a stopped routine's frame let go of its locals.
struct Alive {
  explicit Alive(int* count) : count(count) { ++*count; }
  ~Alive() { --*count; }
  int* count;
};

class RoutineTest : public EngineTest {
 public:
  Host* host = SceneObject::Create("host")->AddComponent<Host>();
  std::vector<std::string> journal;

  // The frame number each line was written in.
  void Note(const std::string& what) {
    journal.push_back(what + "@" +
                      std::to_string(platform::Engine::Current().GetTime().FrameCount()));
  }
};

Routine Steps(RoutineTest* t, int* alive) {
  Alive guard(alive);
  t->Note("first");
  co_await NextFrame();
  t->Note("second");
  co_await NextFrame();
  t->Note("third");
}

TEST_F(RoutineTest, TheFirstStepRunsInsideTheStartCall) {
  int alive = 0;
  const RoutineId id = host->StartRoutine(Steps(this, &alive));
  EXPECT_NE(id, 0u);
  EXPECT_THAT(journal, ElementsAre("first@0"));
  Step(3);
  EXPECT_THAT(journal, ElementsAre("first@0", "second@1", "third@2"));
  EXPECT_EQ(alive, 0);
  EXPECT_FALSE(engine().IsRoutineRunning(id));
}

struct WaitCase {
  const char* name;
  float timeScale;
  bool realtime;
  float seconds;
  long expectedFrame;  // frame in which the wait ends, started before frame 1
};

class WaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

Routine WaitThenNote(RoutineTest* t, WaitCase c) {
  if (c.realtime) {
    co_await SecondsRealtime(c.seconds);
  } else {
    co_await Seconds(c.seconds);
  }
  t->Note("done");
}

TEST_P(WaitTest, EndsOnTheFrameTheTimeIsReached) {
  const WaitCase& c = GetParam();
  engine().GetTime().SetTimeScale(c.timeScale);
  host->StartRoutine(WaitThenNote(this, c));
  Step(static_cast<int>(c.expectedFrame) - 1);
  EXPECT_TRUE(journal.empty());
  Step();
  EXPECT_THAT(journal, ElementsAre("done@" + std::to_string(c.expectedFrame)));
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, WaitTest,
    ::testing::Values(WaitCase{"OneSecond", 1.0f, false, 1.0f, 60},
                      WaitCase{"HalfSpeed", 0.5f, false, 1.0f, 120},
                      WaitCase{"RealtimeWhileFrozen", 0.0f, true, 0.5f, 30},
                      WaitCase{"RealtimeIgnoresSpeedUp", 2.0f, true, 1.0f, 60},
                      WaitCase{"ZeroStillWaitsAFrame", 1.0f, false, 0.0f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZero) {
  engine().GetTime().SetTimeScale(0.0f);
  host->StartRoutine(WaitThenNote(this, {"", 0.0f, false, 0.1f, 0}));
  Step(600);
  EXPECT_TRUE(journal.empty());
  engine().GetTime().SetTimeScale(1.0f);
  Step(6);
  EXPECT_THAT(journal, ElementsAre("done@606"));
}

// Writes down each frame's clocks after the routines have run, so a routine that wakes can see
// whether its wait was already over a frame earlier.
class ClockWatch : public Component {
 public:
  double game = 0.0;
  double real = 0.0;

 protected:
  void LateUpdate() override {
    game = platform::Engine::Current().GetTime().TimeSinceStartPrecise();
    real = platform::Engine::Current().GetTime().RealtimeSinceStartupPrecise();
  }
};

// Waits `seconds` again and again; each wake must come on the first frame its clock reaches the
// end, as a walk of every routine on every frame would find it.
Routine WaitAgain(RoutineTest* t, const ClockWatch* watch, std::string tag, bool realtime, double seconds) {
  const platform::Time& time = platform::Engine::Current().GetTime();
  for (;;) {
    const double start = realtime ? time.RealtimeSinceStartupPrecise() : time.TimeSinceStartPrecise();
    if (realtime) {
      co_await SecondsRealtime(static_cast<float>(seconds));
    } else {
      co_await Seconds(static_cast<float>(seconds));
    }
    const double now = realtime ? time.RealtimeSinceStartupPrecise() : time.TimeSinceStartPrecise();
    const double before = realtime ? watch->real : watch->game;
    const double end = start + static_cast<float>(seconds);
    EXPECT_GE(now + 1e-6, end) << tag;
    EXPECT_LT(before + 1e-6, end) << tag << " was due a frame earlier";
    t->Note(tag);
  }
}

TEST_F(RoutineTest, WaitsSkippedUntilTheEarliestEndStillEndOnTheirFrame) {
  auto* watch = SceneObject::Create("watch")->AddComponent<ClockWatch>();
  host->StartRoutine(WaitAgain(this, watch, "long", false, 2.5));
  Step(30);
  // Started while the walk waits for the long one: a shorter wait must not wait for it.
  const RoutineId shortId = host->StartRoutine(WaitAgain(this, watch, "short", true, 0.2));
  Step(50);
  // Started from a routine's own step, with the scale changed under the waits.
  host->StartRoutine([](RoutineTest* t, const ClockWatch* w) -> Routine {
    co_await NextFrame();
    t->host->StartRoutine(WaitAgain(t, w, "nested", false, 0.05));
  }(this, watch));
  engine().GetTime().SetTimeScale(0.5f);
  Step(100);
  host->StopRoutine(shortId);
  engine().GetTime().SetTimeScale(0.0f);
  Step(60);
  engine().GetTime().SetTimeScale(2.0f);
  Step(200);
  auto count = [this](const std::string& tag) {
    return std::count_if(journal.begin(), journal.end(),
                         [&](const std::string& line) { return line.rfind(tag + "@", 0) == 0; });
  };
  EXPECT_GT(count("long"), 2);
  EXPECT_GT(count("short"), 5);
  EXPECT_GT(count("nested"), 20);
}

// A routine that notes each step and then waits as scripted: a number of frames' worth of game
// time, or (0) the next frame.
Routine Scripted(RoutineTest* t, std::string name, std::vector<int> waits, std::function<void(int)> onStep) {
  for (int step = 0;; ++step) {
    t->Note(name);
    if (onStep) onStep(step);
    const int ticks = waits[static_cast<std::size_t>(step) % waits.size()];
    if (ticks == 0) {
      co_await NextFrame();
    } else {
      co_await Seconds(static_cast<float>(ticks) / 64.0f);
    }
  }
}

// Frame by frame against a plain model of the rule: each frame, in the order they were started,
// every routine whose wait is over steps; one started meanwhile takes its first step at once and
// waits from there. Timed waits alone let the frame skip the list; a wait for the next frame
// makes it walk the list again.
TEST_F(RoutineTest, RoutinesStepOnTheFramesAndInTheOrderOfAFrameByFrameWalk) {
  struct Model {
    std::string name;
    std::vector<int> waits;  // in frames' worth of time; 0: the next frame
    int steps = 0;
    long due = 0;
    bool stopped = false;
  };
  std::vector<Model> model;
  std::vector<std::string> expected;
  // A step of the model's routine i at `frame`, as the scheduler would take it.
  std::function<void(std::size_t, long)> step = [&](std::size_t i, long frame) {
    expected.push_back(model[i].name + "@" + std::to_string(frame));
    const int w = model[i].waits[static_cast<std::size_t>(model[i].steps) % model[i].waits.size()];
    const int taken = model[i].steps++;
    model[i].due = frame + (w == 0 ? 1 : w);
    if (model[i].name == "boss" && taken == 3) model[1].stopped = true;
    if (model[i].name == "boss" && taken == 5) {
      model.push_back(Model{"child", {3, 1}});
      step(model.size() - 1, frame);
    }
  };
  const std::vector<std::pair<std::string, std::vector<int>>> routines = {
      {"slow", {13}}, {"victim", {5, 7}}, {"mixed", {3, 0, 0, 9}}, {"fast", {2}}, {"boss", {4}}};
  RoutineId victim = 0;
  for (const auto& [name, waits] : routines) {
    model.push_back(Model{name, waits});
    step(model.size() - 1, 0);
    // The boss stops the victim on its fourth step and starts a child on its sixth.
    std::function<void(int)> onStep;
    if (name == "boss") {
      onStep = [this, &victim](int taken) {
        if (taken == 3) host->StopRoutine(victim);
        if (taken == 5) host->StartRoutine(Scripted(this, "child", {3, 1}, nullptr));
      };
    }
    const RoutineId id = host->StartRoutine(Scripted(this, name, waits, std::move(onStep)));
    if (name == "victim") victim = id;
  }
  for (long frame = 1; frame <= 150; ++frame) {
    const std::size_t count = model.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (!model[i].stopped && frame >= model[i].due) step(i, frame);
    }
    engine().Tick(1.0f / 64.0f);
  }
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "child@20"), 1) << "started by the boss's sixth step";
}

Routine WaitFor(RoutineTest* t, const bool* flag) {
  co_await Until([flag] { return *flag; });
  t->Note("until");
}

TEST_F(RoutineTest, UntilChecksOnceAFrameAndPassesAtOnceWhenAlreadyTrue) {
  bool flag = false;
  host->StartRoutine(WaitFor(this, &flag));
  Step(3);
  EXPECT_TRUE(journal.empty());
  flag = true;
  Step();
  EXPECT_THAT(journal, ElementsAre("until@4"));

  journal.clear();
  host->StartRoutine(WaitFor(this, &flag));
  EXPECT_THAT(journal, ElementsAre("until@4"));
}

Routine Child(RoutineTest* t, int* alive) {
  Alive guard(alive);
  t->Note("child-start");
  co_await NextFrame();
  t->Note("child-end");
}

Routine Parent(RoutineTest* t, int* alive) {
  Alive guard(alive);
  t->Note("parent-start");
  co_await Child(t, alive);
  t->Note("parent-after-child");
  co_await NextFrame();
  t->Note("parent-end");
}

TEST_F(RoutineTest, ANestedRoutineRunsAtOnceAndTheParentGoesOnWhenItEnds) {
  int alive = 0;
  host->StartRoutine(Parent(this, &alive));
  EXPECT_THAT(journal, ElementsAre("parent-start@0", "child-start@0"));
  EXPECT_EQ(alive, 2);
  Step(2);
  EXPECT_THAT(journal, ElementsAre("parent-start@0", "child-start@0", "child-end@1",
                                   "parent-after-child@1", "parent-end@2"));
  EXPECT_EQ(alive, 0);
}

Routine Failing() {
  co_await NextFrame();
  throw std::runtime_error("nested failure");
}

Routine Catching(RoutineTest* t) {
  try {
    co_await Failing();
  } catch (const std::runtime_error& e) {
    t->Note(e.what());
  }
}

TEST_F(RoutineTest, ANestedRoutinesExceptionReachesTheParent) {
  host->StartRoutine(Catching(this));
  Step();
  EXPECT_THAT(journal, ElementsAre("nested failure@1"));
  EXPECT_EQ(logs.Count(platform::LogLevel::Exception), 0u);
}

TEST_F(RoutineTest, AnUncaughtExceptionEndsTheRoutineAndIsLogged) {
  const RoutineId id = engine().StartRoutine(Failing());
  Step();
  EXPECT_FALSE(engine().IsRoutineRunning(id));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Exception, "nested failure"));
}

Routine Forever(int* alive) {
  Alive guard(alive);
  for (;;) co_await NextFrame();
}

Routine NestedForever(int* alive) {
  Alive guard(alive);
  co_await Forever(alive);
}

// Each way of stopping must free the routine's frame and the nested one.
struct StopCase {
  const char* name;
  void (*stop)(Host* host, RoutineId id);
};

class StopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, FreesEveryFrameOfTheRoutine) {
  int alive = 0;
  const RoutineId id = host->StartRoutine(NestedForever(&alive));
  Step(2);
  ASSERT_EQ(alive, 2);
  GetParam().stop(host, id);
  Step(2);
  EXPECT_EQ(alive, 0);
  EXPECT_FALSE(engine().IsRoutineRunning(id));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StopTest,
    ::testing::Values(
        StopCase{"ById", [](Host* h, RoutineId id) { h->StopRoutine(id); }},
        StopCase{"All", [](Host* h, RoutineId) { h->StopAllRoutines(); }},
        StopCase{"Disabled", [](Host* h, RoutineId) { h->SetEnabled(false); }},
        StopCase{"ObjectDeactivated",
                 [](Host* h, RoutineId) { h->GetSceneObject()->SetActive(false); }},
        StopCase{"Destroyed", [](Host* h, RoutineId) { SceneObject::Destroy(h->GetSceneObject()); }},
        StopCase{"DestroyedAtOnce",
                 [](Host* h, RoutineId) { SceneObject::DestroyImmediate(h->GetSceneObject()); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Hosts whose routines all ended give way to others, and more hosts have routines than the
// scheduler tells apart at a glance: turning a host off must still stop its own routines and only
// those.
TEST_F(RoutineTest, TurningAHostOffStopsItsOwnRoutinesAmongManyThatComeAndGo) {
  constexpr int kHosts = 100;
  std::vector<Host*> hosts;
  for (int i = 0; i < kHosts; ++i) hosts.push_back(SceneObject::Create("host " + std::to_string(i))->AddComponent<Host>());
  std::vector<int> alive(kHosts, 0);
  for (int i = 0; i < kHosts; ++i) hosts[i]->StartRoutine(Steps(this, &alive[i]));
  Step(3);
  for (int i = 0; i < kHosts; i += 2) hosts[i]->StartRoutine(Forever(&alive[i]));
  for (int i = 0; i < kHosts; ++i) {
    hosts[i]->SetEnabled(false);
    Step(1);
    for (int j = 0; j < kHosts; ++j) ASSERT_EQ(alive[j], j > i && j % 2 == 0 ? 1 : 0) << "host " << j << " after " << i;
  }
}

TEST_F(RoutineTest, StopByIdIgnoresRoutinesOfOtherHosts) {
  int alive = 0;
  const RoutineId id = engine().StartRoutine(Forever(&alive));
  host->StopRoutine(id);
  EXPECT_TRUE(engine().IsRoutineRunning(id));
  engine().StopRoutine(id);
  EXPECT_EQ(alive, 0);
}

Routine StopsItself(RoutineTest* t, Host* host, RoutineId* self, int* alive) {
  Alive guard(alive);
  co_await NextFrame();
  host->StopRoutine(*self);
  t->Note("still running until the next wait");
  co_await NextFrame();
  t->Note("never");
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
  int alive = 0;
  RoutineId id = 0;
  id = host->StartRoutine(StopsItself(this, host, &id, &alive));
  Step(3);
  EXPECT_THAT(journal, ElementsAre("still running until the next wait@1"));
  EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, AnInactiveHostRefusesToStartARoutine) {
  int alive = 0;
  host->SetEnabled(false);
  EXPECT_EQ(host->StartRoutine(Forever(&alive)), 0u);
  EXPECT_EQ(alive, 0) << "the refused routine never ran and was freed";
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "couldn't be started"));
}

Routine StartsAnother(RoutineTest* t) {
  t->Note("outer");
  platform::Engine::Current().StartRoutine([](RoutineTest* t2) -> Routine {
    t2->Note("inner-first");
    co_await NextFrame();
    t2->Note("inner-second");
  }(t));
  co_await NextFrame();
  t->Note("outer-second");
}

TEST_F(RoutineTest, ARoutineStartedFromARoutineWaitsForTheNextFrame) {
  engine().StartRoutine(StartsAnother(this));
  Step(1);
  EXPECT_THAT(journal, ElementsAre("outer@0", "inner-first@0", "outer-second@1", "inner-second@1"));
}

}  // namespace
