#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/key.h"
#include "platform/render/screen.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_changes.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "support/ui_fixture.h"

// Components that sleep while they have nothing to do: one paused until input must see every key
// and touch exactly as a twin that never sleeps; one that runs only when the scene changes must
// run in every frame in which it changed before its turn, and cost the walks nothing otherwise.
namespace {

using platform::Component;
using platform::Input;
using platform::Key;
using platform::SceneObject;
using Journal = std::vector<std::string>;

std::string At(const char* what) {
  return std::string(what) + "@" + std::to_string(platform::Engine::Current().GetTime().FrameCount());
}

// Notes what key A and the touches do; the sleeper pauses until input on a frame without either.
class KeyReader : public Component {
 public:
  KeyReader(Journal* seen, bool sleeps) : seen_(seen), sleeps_(sleeps) {}
  Journal runs;
  std::function<void()> onUpdate;  // once, in the next Update

 protected:
  void Update() override {
    runs.push_back(At("run"));
    if (Input::GetKeyDown(Key::A)) seen_->push_back(At("down"));
    if (Input::GetKeyUp(Key::A)) seen_->push_back(At("up"));
    if (Input::TouchCount() > 0) seen_->push_back(At("touch"));
    if (auto act = std::exchange(onUpdate, nullptr)) act();
    if (sleeps_ && !Input::AnyButtonChange() && Input::TouchCount() == 0) PauseUntilInput();
  }

 private:
  Journal* seen_;
  bool sleeps_;
};

struct InputCase {
  const char* name;
  std::map<int, std::function<void(KeyReader&)>> before;  // by frame: what happens before it
  int frames;
  Journal seen;
  Journal sleeperRuns;  // empty: not looked at; a frame with a change is followed by one more
};

std::vector<InputCase> InputCases() {
  auto press = [](KeyReader&) { Input::PressKey(Key::A); };
  auto release = [](KeyReader&) { Input::ReleaseKey(Key::A); };
  return {
      {"PressedAndReleasedWhileAsleep", {{6, press}, {9, release}}, 10, {"down@6", "up@9"},
       {"run@1", "run@6", "run@7", "run@9", "run@10"}},
      {"HeldOverFramesSleepsInBetween", {{2, press}, {21, release}}, 22, {"down@2", "up@21"},
       {"run@1", "run@2", "run@3", "run@21", "run@22"}},
      {"PressAndReleaseBetweenTwoFrames",
       {{3,
         [](KeyReader&) {
           Input::PressKey(Key::A);
           Input::ReleaseKey(Key::A);
         }}},
       4,
       {"down@3", "up@3"},
       {}},
      {"ReportedDuringAFrameShowsInTheNext",
       {{3, [](KeyReader& r) { r.onUpdate = [] { Input::PressKey(Key::A); }; }}},
       5,
       {"down@4"},
       {}},
      {"ATouchKeepsItAwakeUntilItsEndIsSeen",
       {{3, [](KeyReader&) { Input::BeginTouch(1, {10.0f, 10.0f}); }},
        {6, [](KeyReader&) { Input::EndTouch(1, {10.0f, 10.0f}); }}},
       9,
       {"touch@3", "touch@4", "touch@5", "touch@6"},
       {"run@1", "run@3", "run@4", "run@5", "run@6", "run@7"}},
      {"InputWhileDisabledIsNotSeenAfter",
       {{2, [](KeyReader& r) { r.SetEnabled(false); }},
        {3, press},
        {5, [](KeyReader& r) { r.SetEnabled(true); }},
        {7, release}},
       8,
       {"up@7"},
       {"run@1", "run@5", "run@7", "run@8"}},
  };
}

class InputWakeTest : public UiTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputWakeTest, TheSleeperSeesWhatAReaderThatNeverSleepsSees) {
  const InputCase& c = GetParam();
  Journal slept;
  Journal awake;
  auto* sleeper = SceneObject::Create("sleeper")->AddComponent<KeyReader>(&slept, true);
  auto* twin = SceneObject::Create("twin")->AddComponent<KeyReader>(&awake, false);
  for (int frame = 1; frame <= c.frames; ++frame) {
    if (auto it = c.before.find(frame); it != c.before.end()) {
      it->second(*sleeper);
      it->second(*twin);
    }
    Step();
  }
  EXPECT_EQ(awake, c.seen);
  EXPECT_EQ(slept, c.seen);
  if (!c.sleeperRuns.empty()) {
    EXPECT_EQ(sleeper->runs, c.sleeperRuns);
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, InputWakeTest, ::testing::ValuesIn(InputCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs only when the scene changed; notes its calls.
class Fitter : public Component {
 public:
  Fitter() { RunOnlyWhenSceneChanges(); }
  Journal runs;
  Journal* order = nullptr;  // shared with others, by name
  void Again() { RunNextCallsAnyway(); }

 protected:
  void Update() override {
    runs.push_back(At("update"));
    if (order != nullptr) order->push_back(GetSceneObject()->Name());
  }
  void LateUpdate() override { runs.push_back(At("late")); }
};

// Changes the scene in a chosen frame's Update or LateUpdate.
class Changer : public Component {
 public:
  int inUpdate = 0;
  int inLateUpdate = 0;

 protected:
  void Update() override {
    if (platform::Engine::Current().GetTime().FrameCount() == inUpdate) platform::SceneChanges::Note();
  }
  void LateUpdate() override {
    if (platform::Engine::Current().GetTime().FrameCount() == inLateUpdate) platform::SceneChanges::Note();
  }
};

struct Stage {
  Changer* ahead;   // added before the fitter
  Fitter* fitter;
  Changer* behind;  // added after it
};

struct GateCase {
  const char* name;
  std::map<int, std::function<void(Stage&)>> before;
  Journal runs;  // of frames 2 to 5 (frame 1 is its first)
};

std::vector<GateCase> GateCases() {
  return {
      {"SteadySceneSkipsBoth", {}, {}},
      {"ChangedAheadOfItsUpdate", {{3, [](Stage& s) { s.ahead->inUpdate = 3; }}}, {"update@3", "late@3"}},
      {"ChangedBehindItsUpdate", {{3, [](Stage& s) { s.behind->inUpdate = 3; }}}, {"late@3", "update@4"}},
      {"ChangedBehindItsLateUpdate",
       {{3, [](Stage& s) { s.behind->inLateUpdate = 3; }}},
       {"update@4", "late@4"}},
      {"ScreenResized", {{4, [](Stage&) { platform::Screen::SetSize(720, 1280); }}}, {"update@4", "late@4"}},
      {"SafeAreaChanged",
       {{4, [](Stage&) { platform::Screen::SetSafeArea({0.0f, 40.0f, 1080.0f, 1800.0f}); }}},
       {"update@4", "late@4"}},
      {"AskedToRunAgain", {{5, [](Stage& s) { s.fitter->Again(); }}}, {"update@5", "late@5"}},
      {"SwitchedOffAndOn",
       {{3, [](Stage& s) { s.fitter->SetEnabled(false); }}, {4, [](Stage& s) { s.fitter->SetEnabled(true); }}},
       {"update@4", "late@4"}},
  };
}

class SceneGateTest : public UiTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(SceneGateTest, RunsInTheFramesTheSceneChangedBeforeItsTurn) {
  const GateCase& c = GetParam();
  Stage stage{SceneObject::Create("ahead")->AddComponent<Changer>(), SceneObject::Create("fitter")->AddComponent<Fitter>(),
              SceneObject::Create("behind")->AddComponent<Changer>()};
  Step();
  ASSERT_EQ(stage.fitter->runs, (Journal{"update@1", "late@1"}));
  stage.fitter->runs.clear();
  for (int frame = 2; frame <= 5; ++frame) {
    if (auto it = c.before.find(frame); it != c.before.end()) it->second(stage);
    Step();
  }
  EXPECT_EQ(stage.fitter->runs, c.runs);
}

INSTANTIATE_TEST_SUITE_P(Changes, SceneGateTest, ::testing::ValuesIn(GateCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Many steady fitters and one destroyed while out of the walk: a change brings the rest back in
// their order.
TEST_F(UiTest, SteadyFittersComeBackInTheirOrderAndADestroyedOneStaysGone) {
  Journal order;
  std::vector<Fitter*> fitters;
  for (int i = 0; i < 5; ++i) {
    fitters.push_back(SceneObject::Create("f" + std::to_string(i))->AddComponent<Fitter>());
    fitters.back()->order = &order;
  }
  // f1 is called again by hand while the others sleep, so it goes back ahead of them.
  Step(3);
  fitters[1]->Again();
  Step();
  SceneObject::DestroyImmediate(fitters[2]->GetSceneObject());
  order.clear();
  fitters.erase(fitters.begin() + 2);
  for (Fitter* f : fitters) f->runs.clear();
  platform::Screen::SetSize(800, 600);
  Step();
  EXPECT_EQ(order, (Journal{"f0", "f1", "f3", "f4"}));
  for (Fitter* f : fitters) EXPECT_EQ(f->runs, (Journal{"update@5", "late@5"})) << f->GetSceneObject()->Name();
}

// Gated like Fitter, but hearing only the changes of watched objects.
class WatchingFitter : public Fitter {
 public:
  WatchingFitter() { RunOnlyWhenWatchedObjectsChange(); }
};

class Plain : public Component {};

// A part that hears only watched objects sleeps through cards flying, changing piles, hidden and
// given parts, and wakes for each change of an object it watches, as it was asked to watch it,
// and for what every part hears (a canvas coming, the screen); one reading the whole scene wakes
// for all of them.
TEST_F(UiTest, APartHearingOnlyWatchedObjectsSleepsThroughTheRest) {
  using Watching = platform::Transform::Watching;
  struct Objects {
    SceneObject& card;
    SceneObject& watched;  // everything
    SceneObject& above;    // its changes of parent only
    SceneObject& pile;
  };
  struct Case {
    const char* name;
    std::function<void(Objects&)> change;
    bool watcherRuns;
  };
  const Case cases[] = {
      {"ACardMoves", [](Objects& o) { o.card.GetTransform().SetLocalPosition({5, 0, 0}); }, false},
      {"ACardTurnsAndGrows",
       [](Objects& o) {
         o.card.GetTransform().SetLocalRotationZ(30);
         o.card.GetTransform().SetLocalScale({2, 2, 1});
       },
       false},
      {"ACardChangesPile", [](Objects& o) { o.card.SetParent(&o.pile); }, false},
      {"ACardIsHiddenAndShown",
       [](Objects& o) {
         o.card.SetActive(false);
         o.card.SetActive(true);
       },
       false},
      {"ACardGetsAPart", [](Objects& o) { o.card.AddComponent<Plain>(); }, false},
      {"AWatchedObjectMoves", [](Objects& o) { o.watched.GetTransform().SetLocalPosition({0, 9, 0}); }, true},
      {"AWatchedObjectChangesParent", [](Objects& o) { o.watched.SetParent(&o.pile); }, true},
      {"AWatchedObjectIsHidden", [](Objects& o) { o.watched.SetActive(false); }, true},
      {"AWatchedObjectGetsAPart", [](Objects& o) { o.watched.AddComponent<Plain>(); }, true},
      {"AnObjectWatchedForItsParentMoves", [](Objects& o) { o.above.GetTransform().SetLocalPosition({1, 0, 0}); }, false},
      {"AnObjectWatchedForItsParentIsHidden", [](Objects& o) { o.above.SetActive(false); }, false},
      {"AnObjectWatchedForItsParentChangesParent", [](Objects& o) { o.above.SetParent(&o.pile); }, true},
      {"ACanvasComesOnACard", [](Objects& o) { o.card.AddComponent<platform::Canvas>(); }, true},
      {"TheScreenChanges", [](Objects&) { platform::Screen::SetSize(800, 600); }, true},
  };
  for (const Case& c : cases) {
    SceneObject* card = SceneObject::Create("card");
    SceneObject* watched = SceneObject::Create("watched");
    watched->GetTransform().Watch();
    SceneObject* above = SceneObject::Create("above");
    above->GetTransform().Watch(Watching::kParent);
    SceneObject* pile = SceneObject::Create("pile");
    Journal order;
    // Interleaved, so the two kinds come back in the order they were added.
    auto* plain = SceneObject::Create("plain")->AddComponent<Fitter>();
    auto* watcher = SceneObject::Create("watcher")->AddComponent<WatchingFitter>();
    auto* last = SceneObject::Create("last")->AddComponent<Fitter>();
    for (Fitter* f : {static_cast<Fitter*>(plain), static_cast<Fitter*>(watcher), last}) f->order = &order;
    Step(2);
    plain->runs.clear();
    watcher->runs.clear();
    order.clear();
    Objects objects{*card, *watched, *above, *pile};
    c.change(objects);
    Step(2);
    EXPECT_EQ(plain->runs.size(), 2u) << c.name;
    EXPECT_EQ(watcher->runs.size(), c.watcherRuns ? 2u : 0u) << c.name;
    EXPECT_EQ(order, c.watcherRuns ? (Journal{"plain", "watcher", "last"}) : (Journal{"plain", "last"})) << c.name;
    for (SceneObject* o : {card, watched, above, pile, plain->GetSceneObject(), watcher->GetSceneObject(), last->GetSceneObject()}) {
      SceneObject::DestroyImmediate(o);
    }
    Step();
  }
}

}  // namespace
