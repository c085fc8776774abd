/*
 * Checks the order in which the engine calls component callbacks and frame hooks, by letting them
 * append short strings to a journal that is compared with the exact expected list. The fixture
 * tests build scene objects, advance the engine with Step, then read the journal with Take, which
 * also empties it, so an expectation covers just what happened since the previous read. Callbacks
 * caused by AddComponent, SetActive, SetEnabled or SetParent show up without a Step, while Start,
 * Update, LateUpdate and deferred destruction need a frame. The last test owns its engine and lets
 * it go out of scope to check teardown.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/frame/routine.h"
#include "platform/render/screen.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_changes.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "support/engine_fixture.h"

namespace {

using platform::Component;
using platform::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes "tag:Event" for every lifecycle call into a shared journal.
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>* journal, std::string tag)
      : journal_(journal), tag_(std::move(tag)) {}

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* event) { journal_->push_back(tag_ + ":" + event); }
  // Not owned: the vector must outlive the component, because OnDisable and OnDestroy still write
  // to it during teardown.
  std::vector<std::string>* journal_;
  std::string tag_;
};

class LifecycleTest : public EngineTest {
 protected:
  std::vector<std::string> journal;
  // Hands over the entries so far and leaves an empty journal. A bare call is used to throw away
  // setup events before the part under test.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

TEST_F(LifecycleTest, RunsTheCallbacksInFrameOrderFromAddToDestroy) {
  SceneObject* object = SceneObject::Create("object");
  object->AddComponent<Recorder>(&journal, "a");
  // No Step has run yet: Awake and OnEnable happen inside AddComponent when the object is active.
  EXPECT_THAT(Take(), ElementsAre("a:Awake", "a:OnEnable"));

  Step();
  EXPECT_THAT(Take(), ElementsAre("a:Start", "a:Update", "a:LateUpdate"));
  Step();
  EXPECT_THAT(Take(), ElementsAre("a:Update", "a:LateUpdate"));

  SceneObject::Destroy(object);
  EXPECT_THAT(Take(), IsEmpty()) << "destruction waits for the end of the frame";
  Step();
  // The object still gets a full Update and LateUpdate in the frame that ends it; OnDisable and
  // OnDestroy follow after them.
  EXPECT_THAT(Take(), ElementsAre("a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"));
  Step();
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(LifecycleTest, AwakeWaitsForTheObjectToBecomeActive) {
  SceneObject* parent = SceneObject::Create("parent");
  SceneObject* child = SceneObject::Create("child", parent);
  // Switched off before the component is added, so AddComponent finds an inactive path and calls
  // nothing, not even Awake.
  parent->SetActive(false);
  child->AddComponent<Recorder>(&journal, "c");
  Step();
  EXPECT_THAT(Take(), IsEmpty());

  parent->SetActive(true);
  // Activating the parent wakes the child's component at once, but Start is held back until the
  // next frame, as the last expectation here shows.
  EXPECT_THAT(Take(), ElementsAre("c:Awake", "c:OnEnable"));
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("c:OnDisable", "c:OnEnable")) << "Awake runs once";
  Step();
  EXPECT_THAT(Take(), ElementsAre("c:Start", "c:Update", "c:LateUpdate"));
}

TEST_F(LifecycleTest, ADisabledComponentWakesButStartsOnlyOnceEnabled) {
  SceneObject* object = SceneObject::Create("object");
  auto* rec = object->AddComponent<Recorder>(&journal, "r");
  // AddComponent has already run Awake and OnEnable, so this adds OnDisable. Two frames then pass
  // without a Start, which shows that Start is kept pending and not dropped.
  rec->SetEnabled(false);
  Step(2);
  EXPECT_THAT(Take(), ElementsAre("r:Awake", "r:OnEnable", "r:OnDisable"));

  rec->SetEnabled(true);
  Step();
  EXPECT_THAT(Take(), ElementsAre("r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"));
  // Off and on again between frames: both callbacks fire straight away, and the frame that follows
  // has Update without a second Start.
  rec->SetEnabled(false);
  rec->SetEnabled(true);
  Step();
  EXPECT_THAT(Take(), ElementsAre("r:OnDisable", "r:OnEnable", "r:Update", "r:LateUpdate"))
      << "Start runs once";
}

// One row of the activity table: three switches and whether the component should then be updated.
struct LifecycleActivityCase {
  bool parentActive;
  bool childActive;
  bool enabled;
  bool expectLive;
};

class ActivityTest : public LifecycleTest, public ::testing::WithParamInterface<LifecycleActivityCase> {};

TEST_P(ActivityTest, UpdatesOnlyWhenEnabledAndActiveUpThePath) {
  const LifecycleActivityCase& c = GetParam();
  SceneObject* parent = SceneObject::Create("parent");
  SceneObject* child = SceneObject::Create("child", parent);
  auto* rec = child->AddComponent<Recorder>(&journal, "x");
  parent->SetActive(c.parentActive);
  child->SetActive(c.childActive);
  rec->SetEnabled(c.enabled);
  // Drops the Awake, OnEnable and OnDisable entries made while the switches were set, so that the
  // count below sees one frame.
  Take();
  Step();
  EXPECT_EQ(rec->IsActiveAndEnabled(), c.expectLive);
  // The object's own activity ignores the component's enabled flag: with {true, true, false} the
  // child is active in the hierarchy while the component is not live.
  EXPECT_EQ(child->ActiveInHierarchy(), c.parentActive && c.childActive);
  const auto frame = Take();
  EXPECT_EQ(std::count(frame.begin(), frame.end(), "x:Update"), c.expectLive ? 1 : 0);
}

// One row has everything on, three turn off a single switch each, and the last turns off both
// parent and child.
INSTANTIATE_TEST_SUITE_P(Paths, ActivityTest,
                         ::testing::Values(LifecycleActivityCase{true, true, true, true},
                                           LifecycleActivityCase{false, true, true, false},
                                           LifecycleActivityCase{true, false, true, false},
                                           LifecycleActivityCase{true, true, false, false},
                                           LifecycleActivityCase{false, false, true, false}),
                         [](const ::testing::TestParamInfo<LifecycleActivityCase>& info) {
                           // Builds the readable test suffix, for example ParentOnChildOffEnabled
                           // for {true, false, true}. GoogleTest needs these names to be unique
                           // and made of letters, digits or underscores.
                           const LifecycleActivityCase& c = info.param;
                           return std::string(c.parentActive ? "ParentOn" : "ParentOff") +
                                  (c.childActive ? "ChildOn" : "ChildOff") + (c.enabled ? "Enabled" : "Disabled");
                         });

// Moves another object under a new parent when it is switched on.
class LifecycleMover : public Component {
 public:
  LifecycleMover(SceneObject* moved, SceneObject* to) : moved_(moved), to_(to) {}

 protected:
  // Changes the hierarchy from inside an activation, which is the awkward moment the second half
  // of the next test needs.
  void OnEnable() override { moved_->SetParent(to_); }

 private:
  SceneObject* moved_;
  SceneObject* to_;
};

TEST_F(LifecycleTest, AMovedObjectTakesTheActivityOfWhereItLands) {
  struct Case {
    bool from;
    bool to;
    std::vector<std::string> expected;
  };
  // Read as: active before, active after, callbacks caused by the move. Only a change of activity
  // causes any. The third row includes Awake because the component was added under an inactive
  // parent and has never woken.
  const std::vector<Case> cases = {
      {true, true, {}},
      {true, false, {"x:OnDisable"}},
      {false, true, {"x:Awake", "x:OnEnable"}},
      {false, false, {}},
  };
  for (const Case& c : cases) {
    SceneObject* from = SceneObject::Create("from");
    SceneObject* to = SceneObject::Create("to");
    from->SetActive(c.from);
    to->SetActive(c.to);
    SceneObject* moved = SceneObject::Create("moved", from);
    moved->AddComponent<Recorder>(&journal, "x");
    // Removes what AddComponent wrote under an active parent, leaving just the effect of
    // SetParent. No frame is stepped in this loop, so objects left from earlier rows add nothing.
    Take();
    moved->SetParent(to);
    EXPECT_EQ(Take(), c.expected) << "from " << c.from << " to " << c.to;
  }
  // Switching a subtree on wakes what a callback moved out of it before the switch reached it.
  SceneObject* off = SceneObject::Create("off");
  off->SetActive(false);
  SceneObject* on = SceneObject::Create("on");
  SceneObject* later = SceneObject::Create("later", off);
  SceneObject::Create("first", off)->AddComponent<LifecycleMover>(later, on);
  // Created before "first", so it has to be put behind it. Otherwise the activation of the subtree
  // could reach "later" before the mover takes it away.
  later->SetAsLastSibling();
  later->AddComponent<Recorder>(&journal, "later");
  Take();
  off->SetActive(true);
  EXPECT_EQ(later->Parent(), on);
  // Exactly one Awake and one OnEnable: being moved in the middle of the switch neither skips the
  // object nor wakes it twice.
  EXPECT_THAT(Take(), ElementsAre("later:Awake", "later:OnEnable"));
}

// Adds a recorder to its own object the first time it updates.
class Spawner : public Component {
 public:
  explicit Spawner(std::vector<std::string>* journal) : journal_(journal) {}

 protected:
  void Update() override {
    // The flag limits this to one recorder; without it each frame would add another and the second
    // frame's journal would not match.
    if (!spawned_) GetSceneObject()->AddComponent<Recorder>(journal_, "late");
    spawned_ = true;
  }

 private:
  std::vector<std::string>* journal_;
  bool spawned_ = false;
};

TEST_F(LifecycleTest, AComponentAddedDuringUpdateStartsOnTheNextFrame) {
  SceneObject::Create("object")->AddComponent<Spawner>(&journal);
  Step();
  // The recorder joins while the Update walk is under way. It wakes at once, but gets no Start,
  // Update or LateUpdate in that frame.
  EXPECT_THAT(Take(), ElementsAre("late:Awake", "late:OnEnable"));
  Step();
  EXPECT_THAT(Take(), ElementsAre("late:Start", "late:Update", "late:LateUpdate"));
}

class Thrower : public Component {
 protected:
  void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, AThrowingUpdateIsLoggedAndTheFrameGoesOn) {
  SceneObject* object = SceneObject::Create("object");
  object->AddComponent<Thrower>();
  // Added after the thrower, so its Update comes later in the walk and would be lost if the
  // exception ended the frame.
  object->AddComponent<Recorder>(&journal, "after");
  Take();
  Step(2);
  EXPECT_THAT(Take(), ElementsAre("after:Start", "after:Update", "after:LateUpdate",
                                  "after:Update", "after:LateUpdate"));
  // One log entry for each of the two frames: a component that threw is not switched off and
  // throws again in the next frame.
  EXPECT_EQ(logs.Count(platform::LogLevel::Exception), 2u);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Exception, "boom"));
}

// Calls a hook from each callback, so a test can act at a given point of a frame.
class Hooked : public Component {
 public:
  // Empty by default, and each callback tests its function before the call, so a test sets just
  // the ones it needs and may clear them again.
  std::function<void()> update, lateUpdate, destroy;

 protected:
  void Update() override {
    if (update) update();
  }
  void LateUpdate() override {
    if (lateUpdate) lateUpdate();
  }
  void OnDestroy() override {
    if (destroy) destroy();
  }
};

// Endless on purpose: each resume writes one entry and suspends until the next frame. The journal
// is passed as a pointer because a coroutine keeps copies of its parameters, and the copy must
// still refer to the test's vector.
platform::Routine NoteEveryFrame(std::vector<std::string>* journal) {
  for (;;) {
    journal->push_back("routine");
    co_await platform::NextFrame();
  }
}

TEST_F(LifecycleTest, AFrameRunsItsPhasesInOrder) {
  auto* driver = SceneObject::Create("driver")->AddComponent<Hooked>();
  auto* victim = SceneObject::Create("victim")->AddComponent<Hooked>();
  victim->destroy = [&] { journal.push_back("destroy"); };
  driver->update = [&] {
    journal.push_back("update");
    // The first frame sets things up and the second is the one measured. In frame 1 this adds the
    // component and the tween; in frame 2 it asks for the victim's destruction, which must then
    // appear after LateUpdate.
    if (engine().GetTime().FrameCount() == 1) {
      driver->GetSceneObject()->AddComponent<Recorder>(&journal, "added");
      platform::Float(0.0f, 1.0f, 10.0f, [&](float) { journal.push_back("tween"); });
    } else {
      SceneObject::Destroy(victim->GetSceneObject());
    }
  };
  driver->lateUpdate = [&] {
    journal.push_back("late");
    if (engine().GetTime().FrameCount() == 1) {
      // Posted and started as late as LateUpdate, so their entries in frame 2 can be seen to come
      // before that frame's Start and Update.
      engine().Dispatcher().Post([&] { journal.push_back("dispatched"); });
      driver->StartRoutine(NoteEveryFrame(&journal));
    }
  };
  // The address is the key and the value does not matter. Being static, it stays valid for as long
  // as the hook is registered.
  static const char kLayout = 0;
  engine().AddLayoutHook(&kLayout, [&] { journal.push_back("layout"); });
  // The same key a second time: the first callback stays and this one never runs, so the frame
  // shows "layout" and not "layout twice".
  engine().AddLayoutHook(&kLayout, [&] { journal.push_back("layout twice"); });  // one per key
  engine().AddDrawHook([&] {
    journal.push_back("draw");
    engine().AddDrawHook([&] { journal.push_back("added-hook"); });  // joins next frame
  });
  Step();
  // Discards the whole first frame, whose entries come from the setup.
  Take();
  Step();
  // Every phase once: the routine and the dispatch from last frame's LateUpdate, the component
  // added in last frame's Update, the tween, the deferred destroy, layout, then drawing.
  EXPECT_THAT(Take(), ElementsAre("dispatched", "routine", "added:Start", "update", "added:Update",
                                  "tween", "late", "added:LateUpdate", "destroy", "layout", "draw",
                                  "added-hook"));
  driver->update = nullptr;  // the victim is gone
  engine().RemoveLayoutHook(&kLayout);
  Step();
  // Checks for one absent entry and not for a full list, since the draw hook adds a further hook
  // in each frame and the tail of the journal keeps growing.
  EXPECT_THAT(Take(), ::testing::Not(::testing::Contains("layout")));
}

class Plain : public Component {};

// Only its own Update; LateUpdate is the base class's.
class UpdateOnly : public Component {
 public:
  explicit UpdateOnly(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

 private:
  // Private, as some classes keep it: the engine must still find it.
  void Update() override { journal_->push_back(tag_ + ":Update"); }
  std::vector<std::string>* journal_;
  std::string tag_;
};

// A class that has a phase from its base class has it too.
class RecorderChild : public Recorder {
 public:
  using Recorder::Recorder;
};

// The engine visits only the components whose class has a phase of its own, in the order they
// were added, whatever the mix of kinds and however they come and go.
TEST_F(LifecycleTest, EachPhaseReachesTheComponentsThatHaveItInTheOrderAdded) {
  // The kinds are interleaved over two objects: c is added to "other" between b and d. An engine
  // that walked object by object would give a, b, d, c.
  SceneObject* object = SceneObject::Create("object");
  object->AddComponent<Recorder>(&journal, "a");
  object->AddComponent<Plain>();
  auto* b = object->AddComponent<UpdateOnly>(&journal, "b");
  SceneObject::Create("other")->AddComponent<RecorderChild>(&journal, "c");
  object->AddComponent<UpdateOnly>(&journal, "d");
  Step();
  Take();
  Step();
  // The Update walk is complete before LateUpdate begins. Plain appears in neither, and b and d,
  // which override just Update, are absent from the second.
  EXPECT_THAT(Take(), ElementsAre("a:Update", "b:Update", "c:Update", "d:Update", "a:LateUpdate", "c:LateUpdate"));
  b->SetEnabled(false);
  Step();
  EXPECT_THAT(Take(), ElementsAre("a:Update", "c:Update", "d:Update", "a:LateUpdate", "c:LateUpdate"));
  b->SetEnabled(true);
  // Added and destroyed between two frames, so "e" must leave no entry and must not disturb the
  // order of the others.
  SceneObject::DestroyImmediate(SceneObject::Create("short")->AddComponent<UpdateOnly>(&journal, "e")->GetSceneObject());
  Step();
  // After being enabled again b is back between a and c, not at the end.
  EXPECT_THAT(Take(), ElementsAre("a:Update", "b:Update", "c:Update", "d:Update", "a:LateUpdate", "c:LateUpdate"));
}

// A recorder that can step out of the frame's walks, or ask for them only when the scene changed.
class Resting : public Recorder {
 public:
  using Recorder::Recorder;
  using Component::PauseUpdates;
  using Component::ResumeUpdates;
  using Component::RunOnlyWhenSceneChanges;
};

TEST_F(LifecycleTest, APausedComponentMissesTheWalksUntilItResumesInItsPlace) {
  SceneObject* object = SceneObject::Create("object");
  object->AddComponent<Recorder>(&journal, "a");
  auto* b = object->AddComponent<Resting>(&journal, "b");
  object->AddComponent<Recorder>(&journal, "c");
  Step();
  Take();
  // Leaves the component enabled but takes it out of both the Update and the LateUpdate walk.
  b->PauseUpdates();
  Step();
  EXPECT_THAT(Take(), ElementsAre("a:Update", "c:Update", "a:LateUpdate", "c:LateUpdate"));
  b->SetEnabled(false);
  b->SetEnabled(true);
  Step();
  EXPECT_THAT(Take(), ElementsAre("b:OnDisable", "b:OnEnable", "a:Update", "c:Update", "a:LateUpdate", "c:LateUpdate"))
      << "switching it off and on does not end the pause";
  b->ResumeUpdates();
  Step();
  EXPECT_THAT(Take(), ElementsAre("a:Update", "b:Update", "c:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate"));
}

TEST_F(LifecycleTest, APartThatFollowsTheSceneRunsOnlyAfterTheSceneOrTheScreenChanged) {
  SceneObject* object = SceneObject::Create("object");
  auto* fit = object->AddComponent<Resting>(&journal, "fit");
  // Even in this mode the first frame runs, which delivers Start. After that, each change below
  // buys one frame of Update and LateUpdate, and the following frame is quiet again.
  fit->RunOnlyWhenSceneChanges();
  Take();
  Step();
  EXPECT_THAT(Take(), ElementsAre("fit:Start", "fit:Update", "fit:LateUpdate"));
  Step();
  EXPECT_THAT(Take(), IsEmpty()) << "a steady scene";
  object->GetTransform().SetLocalPosition({1.0f, 2.0f, 0.0f});
  Step();
  EXPECT_THAT(Take(), ElementsAre("fit:Update", "fit:LateUpdate"));
  platform::Screen::SetSize(720, 1280);
  Step();
  EXPECT_THAT(Take(), ElementsAre("fit:Update", "fit:LateUpdate"));
  platform::Screen::SetSafeArea({0.0f, 40.0f, 720.0f, 1200.0f});
  Step();
  EXPECT_THAT(Take(), ElementsAre("fit:Update", "fit:LateUpdate"));
  Step();
  EXPECT_THAT(Take(), IsEmpty());
  // The screen's size and safe area are static state, so they are put back for the tests that run
  // afterwards.
  platform::Screen::ResetForTests();
}

// A layout hook asleep on the scene's count misses the frames until the scene or the screen
// changes or its key is added again; one asleep on a count of its own, until that count or the
// screen changes or its key is added again; one that never sleeps runs every frame.
TEST_F(LifecycleTest, ASleepingLayoutHookWakesOnItsCountOrAScreenChangeOrWhenAddedAgain) {
  SceneObject* object = SceneObject::Create("object");
  static const char kSleeper = 0;
  static const char kOwnSleeper = 0;
  static const char kAwake = 0;
  // Any starting value works, since the hook compares for change. It sleeps on 7, the case below
  // stores 8, and the hook wakes, runs once and sleeps on 8.
  std::atomic<std::uint64_t> own{7};
  auto sleeper = [this] {
    journal.push_back("sleeper");
    // Goes back to sleep from inside its own run, so one change wakes it for one frame. The count
    // is read here, so changes up to this point do not wake it again.
    engine().SleepLayoutHook(&kSleeper, platform::SceneChanges::Now());
  };
  auto ownSleeper = [this, &own] {
    journal.push_back("own");
    engine().SleepLayoutHookOn(&kOwnSleeper, own, own.load());
  };
  engine().AddLayoutHook(&kSleeper, sleeper);
  engine().AddLayoutHook(&kOwnSleeper, ownSleeper);
  engine().AddLayoutHook(&kAwake, [this] { journal.push_back("awake"); });
  struct Case {
    std::string name;
    std::function<void()> change;
    std::vector<std::string> woken;
  };
  const Case cases[] = {
      {"nothing", [] {}, {}},
      {"an object moved", [&] { object->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f}); }, {"sleeper"}},
      {"its own count moved", [&] { own.store(own.load() + 1); }, {"own"}},
      {"the screen resized", [] { platform::Screen::SetSize(720, 1280); }, {"sleeper", "own"}},
      {"the safe area moved", [] { platform::Screen::SetSafeArea({0.0f, 40.0f, 720.0f, 1200.0f}); }, {"sleeper", "own"}},
      {"its key added again", [&] { engine().AddLayoutHook(&kSleeper, sleeper); }, {"sleeper"}},
      {"the own one's key added again", [&] { engine().AddLayoutHook(&kOwnSleeper, ownSleeper); }, {"own"}},
      {"another key added again", [&] { engine().AddLayoutHook(&kAwake, [] {}); }, {}},
  };
  // The first frame runs all three hooks and puts the two sleepers to sleep, which the loop takes
  // as its starting state.
  Step();
  Take();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A frame without any change, to prove that the previous case's change was used up and does
    // not leak into this one.
    Step();
    EXPECT_THAT(Take(), ElementsAre("awake")) << "asleep before the change";
    c.change();
    Step();
    std::vector<std::string> expected = c.woken;
    // The hook that never sleeps was added last, so it comes last. That also holds when a
    // sleeper's key is added again: the hook keeps its place.
    expected.push_back("awake");
    EXPECT_EQ(Take(), expected);
  }
  platform::Screen::ResetForTests();
}

// A layout hook that adds hooks as it runs (enough to move the list) goes on with its own state,
// and the hooks it added run after it in the same pass, in the order added.
TEST_F(LifecycleTest, LayoutHooksAddedByARunningHookRunAfterItInTheSamePass) {
  static const char kKeys[9] = {};
  const char* const tag = "adder";
  engine().AddLayoutHook(&kKeys[0], [this, tag] {
    for (int i = 1; i < 9; ++i) {
      engine().AddLayoutHook(&kKeys[i], [this, i] { journal.push_back("added " + std::to_string(i)); });
    }
    // Written after the loop, so the captured tag is read once the list has grown by eight hooks.
    // The hooks add theirs later, which puts "adder" first.
    journal.push_back(tag);
  });
  Step();
  EXPECT_THAT(Take(), ElementsAre("adder", "added 1", "added 2", "added 3", "added 4", "added 5", "added 6",
                                  "added 7", "added 8"));
  // The adder runs again and offers the same eight keys. They are already taken, so each hook
  // still runs once and not twice.
  Step();
  EXPECT_THAT(Take(), ElementsAre("adder", "added 1", "added 2", "added 3", "added 4", "added 5", "added 6",
                                  "added 7", "added 8"));
}

// Draw hooks removed while the frame draws go after it; the others keep their order.
TEST_F(LifecycleTest, ADrawHookRemovedWhileDrawingIsGoneFromTheNextFrame) {
  platform::Engine::DrawHookId second = 0;
  engine().AddDrawHook([this] { journal.push_back("first"); });
  second = engine().AddDrawHook([this] { journal.push_back("second"); });
  engine().AddDrawHook([this, &second] {
    journal.push_back("third");
    // Zero marks the hook as already removed. The exchange clears the id in the same step, so the
    // second frame does not remove it again.
    if (second != 0) engine().RemoveDrawHook(std::exchange(second, 0));
  });
  // An empty hook must be harmless: both frames below run with it and show just the named hooks.
  engine().AddDrawHook(nullptr);
  Step();
  EXPECT_THAT(Take(), ElementsAre("first", "second", "third"));
  Step();
  EXPECT_THAT(Take(), ElementsAre("first", "third"));
}

TEST(EngineLifetime, DestroyingTheEngineDisablesAndDestroysEveryComponent) {
  // Declared outside the block so that it outlives the engine, whose destructor makes the
  // components write their last entries.
  std::vector<std::string> journal;
  {
    platform::Engine engine;
    EXPECT_THROW(platform::Engine second, std::logic_error) << "one engine at a time";
    EXPECT_EQ(&platform::Engine::Current(), &engine);
    auto* parent = SceneObject::Create("parent");
    parent->AddComponent<Recorder>(&journal, "p");
    SceneObject::Create("child", parent)->AddComponent<Recorder>(&journal, "c");
    engine.Tick(1.0f / 60.0f);
    journal.clear();
  }
  // Two passes over the scene, parent before child in each: every component is disabled before the
  // first one is destroyed.
  EXPECT_THAT(journal, ElementsAre("p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"));
  EXPECT_EQ(platform::Engine::CurrentOrNull(), nullptr);
  EXPECT_THROW(platform::Engine::Current(), std::logic_error);
}

}  // namespace
