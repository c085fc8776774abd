/*
 * Checks how raw touches, pad buttons and keys become events on the remote's bus, and what decides
 * whether the remote listens at all. The press timer is tested alone first, then the remote is fed
 * through the static Input and its events are written into `heard` in order of arrival. The keeper
 * is compared frame by frame with a twin that does its work in every Update, and the event trigger
 * is called directly. Input is shared by the whole process, so the remote and keeper tests reset
 * it at both ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "platform/input/input.h"
#include "platform/input/key.h"
#include "platform/input/text_input.h"
#include "platform/scene/scene_object.h"
#include "support/core_fixture.h"
#include "ui/input/button_press_timer.h"
#include "ui/input/dashboard_controller_generic_controller.h"
#include "ui/input/dashboard_controller_tv_os.h"
#include "ui/input/qf_event_data.h"
#include "ui/input/qf_event_trigger.h"
#include "ui/main_player_input_channel.h"

namespace Quenfold {
namespace {

using platform::Input;
using platform::Key;
using platform::MoveDirection;
using QFInput::ButtonState;
using Heard = std::vector<std::string>;

// ---- The press timer -------------------------------------------------------------------------

struct HoldCase {
  const char* name;
  float hold;
  Heard heard;
};

class PressTimerTest : public CoreTest {
 protected:
  PressTimerTest() { engine().Tick(0.25f); }  // times that are not the "never" of 0

  // The callback uses `heard`, which is constructed after the timer; that works because it first
  // runs when a test presses or releases.
  ButtonPressTimer timer{"Draw", [this](ButtonState state, const std::string& action) {
                           heard.push_back(action + " " + QFInput::ButtonStateName(state));
                         }};
  Heard heard;

  // One tick covers the whole hold. The arguments of Released are the longest click, the shortest
  // long click and the time that must pass since the last counted release, in seconds.
  void Hold(float seconds) {
    timer.Pressed();
    engine().Tick(seconds);
    timer.Released(0.2f, 1.25f, 0.1f);
  }
};

TEST_F(PressTimerTest, AHoldIsAClickALongClickOrNeither) {
  // Both limits belong to their side: 0.2 s is still a click and 1.25 s already a long click. A
  // hold between them reports the press and the release alone.
  const HoldCase cases[] = {
      {"a tap", 0.1f, {"Draw OnPress", "Draw OnClick", "Draw OnRelease"}},
      {"the longest click", 0.2f, {"Draw OnPress", "Draw OnClick", "Draw OnRelease"}},
      {"in between", 0.5f, {"Draw OnPress", "Draw OnRelease"}},
      {"the shortest long click", 1.25f, {"Draw OnPress", "Draw OnLongClick", "Draw OnRelease"}},
  };
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    engine().Tick(0.5f);  // past the throttle of the previous case
    Hold(c.hold);
    EXPECT_EQ(heard, c.heard);
  }
}

TEST_F(PressTimerTest, AReleaseTooSoonAfterTheLastCountedOneSaysNothingAtAll) {
  Hold(0.05f);
  heard.clear();
  // The press is reported at once, before anyone can know that its release will come too soon.
  Hold(0.04f);  // released 0.04 s after the last counted release
  EXPECT_EQ(heard, (Heard{"Draw OnPress"}));
  heard.clear();
  // The silent release does not restart the wait. Counted from the first release this one comes
  // after 0.04 + 0.07 = 0.11 s, past the 0.1 s; counted from the silent one, 0.07 s would still be
  // too soon.
  Hold(0.07f);  // 0.11 s after it: counts again
  EXPECT_EQ(heard, (Heard{"Draw OnPress", "Draw OnClick", "Draw OnRelease"}));
}

// ---- The remote ------------------------------------------------------------------------------

class RemoteTest : public CoreTest {
 protected:
  RemoteTest() {
    Input::ResetForTests();
    auto* object = platform::SceneObject::Create("Remote");
    remote = object->AddComponent<TVOS::DashboardControllerTvOs>();
    IEventBus& bus = remote->DashboardBus();
    bus.AddListener<MainPlayerInputChannel::Move>(
        &heard, [this](MainPlayerInputChannel::Move& e) { Note("Move ", e.direction); });
    bus.AddListener<MainPlayerInputChannel::Swipe>(
        &heard, [this](MainPlayerInputChannel::Swipe& e) { Note("Swipe ", e.direction); });
    // Drags are counted apart, as they come along the way and would clutter the expected lists.
    bus.AddListener<MainPlayerInputChannel::Drag>(&heard, [this](MainPlayerInputChannel::Drag&) { ++drags; });
    bus.AddListener<MainPlayerInputChannel::Submit>(&heard, [this](MainPlayerInputChannel::Submit& e) {
      heard.push_back(std::string("Submit ") + QFInput::ButtonStateName(e.buttonState));
    });
    bus.AddListener<MainPlayerInputChannel::Button>(&heard, [this](MainPlayerInputChannel::Button& e) {
      heard.push_back("Button " + e.actionName + " " + QFInput::ButtonStateName(e.buttonState));
    });
    bus.AddListener<MainPlayerInputChannel::Cancel>(&heard,
                                                    [this](MainPlayerInputChannel::Cancel&) { heard.push_back("Cancel"); });
  }
  // The remote and its bus go with the engine, before the fixture.
  ~RemoteTest() override { Input::ResetForTests(); }

  void Note(const char* what, MoveDirection d) { heard.push_back(what + std::string(platform::MoveDirectionName(d))); }

  // Frames of 1/64 s, so that the touch's times are exact.
  static constexpr float kTick = 1.0f / 64.0f;
  // For touches; the button and key tests use the fixture's Step, whose frames are 1/60 s. 1/64 is
  // a power of two, so sums of it carry no rounding error.
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine().Tick(kTick);
  }

  // A finger that travels `by` at an even pace over `frames` frames, then lifts.
  void Travel(platform::Vector2 by, int frames) {
    // The finger rests for one frame before it moves and lifts in a frame of its own, at the point
    // it had already reached. The travel itself thus takes frames / 64 seconds: 19 frames are
    // 0.297 s.
    Input::BeginTouch(0, {100.0f, 100.0f});
    Tick();
    for (int k = 1; k <= frames; ++k) {
      const float f = static_cast<float>(k) / static_cast<float>(frames);
      Input::MoveTouch(0, {100.0f + by.x * f, 100.0f + by.y * f});
      Tick();
    }
    Input::EndTouch(0, {100.0f + by.x, 100.0f + by.y});
    Tick();
  }

  TVOS::DashboardControllerTvOs* remote = nullptr;
  Heard heard;
  int drags = 0;
};

TEST_F(RemoteTest, ItIsOffUntilSomethingKeepsItOn) {
  EXPECT_FALSE(remote->Enabled());
  // The same travel is a swipe once the remote is enabled, so the silence comes from its being
  // off.
  Travel({300.0f, 0.0f}, 19);
  EXPECT_TRUE(heard.empty());
}

struct TravelCase {
  const char* name;
  platform::Vector2 by;
  int frames;
  Heard heard;
};

TEST_F(RemoteTest, ATouchSwipesOrMovesTheFocusByItsSpeed) {
  remote->SetEnabled(true);
  // The 320 px case moves 8 px a frame: the first Move comes at frame 26 with 208 px, the second
  // is due at 308 px and comes at frame 39 with 312. At 45 degrees the horizontal direction wins.
  // The 200 px case ends after 0.19 s, too short for a swipe and too early for a move.
  const TravelCase cases[] = {
      {"300 px right in 0.3 s", {300.0f, 0.0f}, 19, {"Swipe Right"}},
      {"300 px left in 0.3 s", {-300.0f, 0.0f}, 19, {"Swipe Left"}},
      {"300 px up in 0.3 s", {0.0f, 300.0f}, 19, {"Swipe Up"}},
      {"300 px down in 0.3 s", {0.0f, -300.0f}, 19, {"Swipe Down"}},
      {"at exactly 45 degrees", {300.0f, 300.0f}, 19, {"Swipe Right"}},
      {"too short for a swipe", {200.0f, 0.0f}, 12, {}},
      // Once the touch is older than a swipe, a move in the first frame after 0.4 s (about 205 px
      // gathered by then at this pace) and one more every 100 px after it: 300 px in 0.6 s stops
      // short of the second, 320 px in 0.625 s reaches it.
      {"300 px right in 0.6 s", {300.0f, 0.0f}, 38, {"Move Right"}},
      {"320 px right in 0.625 s", {320.0f, 0.0f}, 40, {"Move Right", "Move Right"}},
      {"slowly downwards", {0.0f, -320.0f}, 40, {"Move Down", "Move Down"}},
  };
  for (const TravelCase& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    Travel(c.by, c.frames);
    EXPECT_EQ(heard, c.heard);
  }
  EXPECT_GT(drags, 0);  // the fast travels report drags on the way
}

TEST_F(RemoteTest, TheFirstMoveComesInTheFirstFrameAfterASwipesTime) {
  remote->SetEnabled(true);
  Input::BeginTouch(0, {0.0f, 0.0f});
  Tick();
  // Frame 25 is at 0.390625 s, still within a swipe's time. Looking at the count in each frame
  // pins the move to frame 26 rather than merely to the end of the travel.
  for (int k = 1; k <= 26; ++k) {  // 0.40625 s at frame 26
    Input::MoveTouch(0, {8.0f * static_cast<float>(k), 0.0f});
    Tick();
    EXPECT_EQ(heard.size(), k < 26 ? 0u : 1u) << "frame " << k;
  }
}

TEST_F(RemoteTest, AFingerThatVanishesWithoutAnEndHasEnded) {
  remote->SetEnabled(true);
  Input::BeginTouch(0, {0.0f, 0.0f});
  Tick();
  // 6 px a frame gives 156 px at frame 26, where the one Move is reported; by frame 30 only 24
  // more have gathered, short of the 100 for another.
  for (int k = 1; k <= 30; ++k) {
    Input::MoveTouch(0, {6.0f * static_cast<float>(k), 0.0f});
    Tick();
  }
  ASSERT_EQ(heard, (Heard{"Move Right"}));
  Input::ResetForTests();  // the touch is gone from the list, never ended
  Tick(10);
  EXPECT_EQ(heard, (Heard{"Move Right"}));
  // The next finger is followed from its start.
  heard.clear();
  // Uses finger 0 again, so anything kept from the vanished touch would spoil this swipe.
  Travel({300.0f, 0.0f}, 19);
  EXPECT_EQ(heard, (Heard{"Swipe Right"}));
}

TEST_F(RemoteTest, ATapSubmitsOnlyWithTapsOn) {
  remote->SetEnabled(true);
  // 2 px within a tenth of a second: too little travel for a swipe or a move, which leaves the
  // tap.
  Travel({2.0f, 0.0f}, 6);
  EXPECT_TRUE(heard.empty());
  remote->enableTap = true;
  Travel({2.0f, 0.0f}, 6);
  EXPECT_EQ(heard, (Heard{"Submit OnPress", "Submit OnClick", "Submit OnRelease"}));
}

TEST_F(RemoteTest, TheSurfacePressReportsItsButtonThenSubmits) {
  remote->SetEnabled(true);
  Input::PressJoystickButton(14);
  Step(6);  // 0.1 s
  Input::ReleaseJoystickButton(14);
  Step();
  // The named button reports its three states, while Submit is sent for the release alone; a tap
  // on the surface, in contrast, submits all three states.
  EXPECT_EQ(heard, (Heard{"Button Submit OnPress", "Button Submit OnClick", "Button Submit OnRelease",
                          "Submit OnRelease"}));
}

struct PadButtonCase {
  int button;
  Heard heard;
};

TEST_F(RemoteTest, MenuCancelsAndTheOtherPadButtonsAreOnlyNamedButtons) {
  remote->SetEnabled(true);
  // Cancel follows the release of Menu. The other buttons must add neither a Submit nor a Cancel
  // to their own reports.
  const PadButtonCase cases[] = {
      {0, {"Button Menu OnPress", "Button Menu OnClick", "Button Menu OnRelease", "Cancel"}},
      {15, {"Button PlayPause OnPress", "Button PlayPause OnClick", "Button PlayPause OnRelease"}},
      {16, {"Button Draw OnPress", "Button Draw OnClick", "Button Draw OnRelease"}},
      {17, {"Button Undo OnPress", "Button Undo OnClick", "Button Undo OnRelease"}},
      {18, {"Button Magic OnPress", "Button Magic OnClick", "Button Magic OnRelease"}},
  };
  for (const PadButtonCase& c : cases) {
    SCOPED_TRACE(c.button);
    heard.clear();
    Input::PressJoystickButton(c.button);
    Step();
    Input::ReleaseJoystickButton(c.button);
    Step();
    EXPECT_EQ(heard, c.heard);
  }
}

struct KeyCase {
  const char* name;
  std::vector<Key> held;
  Key key;
  Heard heard;
  bool typing = false;  // a text field has the focus
};

TEST_F(RemoteTest, TheKeyboardPathMovesSwipesAndSubmitsButLeavesEscapeToTheBackButton) {
  remote->SetEnabled(true);
  remote->editorKeys = true;
  // The last three cases repeat kinds of keys that work outside a text field, to show that typing
  // silences them.
  const KeyCase cases[] = {
      {"an arrow moves", {}, Key::Left, {"Move Left"}},
      {"with Alt it swipes", {Key::LeftAlt}, Key::Up, {"Swipe Up"}},
      {"Return submits", {}, Key::Return, {"Submit OnRelease"}},
      {"a mapped key is a named button", {}, Key::M, {"Button Magic OnPress", "Button Magic OnClick", "Button Magic OnRelease"}},
      {"Escape is the back button's", {}, Key::Escape, {}},
      {"a letter typed into a field is no button", {}, Key::D, {}, true},
      {"an arrow in a field moves no focus", {}, Key::Left, {}, true},
      {"Return in a field submits nothing", {}, Key::Return, {}, true},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    platform::TextInput::SetActive(c.typing);
    // Modifiers go down before the key and come up after it, so they are held in both frames the
    // key is involved in.
    for (Key k : c.held) Input::PressKey(k);
    Input::PressKey(c.key);
    Step();
    Input::ReleaseKey(c.key);
    Step();
    for (Key k : c.held) Input::ReleaseKey(k);
    // Extra frames, so that anything reported late is heard in the case that caused it and not in
    // the next.
    Step(10);
    EXPECT_EQ(heard, c.heard);
  }
  // The last case leaves the text field active, which would otherwise carry over into later tests.
  platform::TextInput::ResetForTests();
}

// The remote sleeps through frames without input; what comes after a long quiet is read as if it
// had watched every frame: a button held across the quiet, a touch that begins in it, Alt held
// from before an arrow.
struct QuietCase {
  const char* name;
  std::function<void()> play;
  Heard heard;
};

TEST_F(RemoteTest, InputAfterALongQuietIsReadAsIfEveryFrameWasWatched) {
  remote->SetEnabled(true);
  remote->editorKeys = true;
  const QuietCase cases[] = {
      {"a pad button held through a second and a half",
       [this] {
         // 90 frames are 1.5 s, long enough for a long click. The time has to be measured from the
         // press, although nothing changes in between.
         Input::PressJoystickButton(16);
         Step(90);
         Input::ReleaseJoystickButton(16);
         Step();
       },
       {"Button Draw OnPress", "Button Draw OnLongClick", "Button Draw OnRelease"}},
      {"a quick tap of the pad button",
       [this] {
         Input::PressJoystickButton(16);
         Step(6);
         Input::ReleaseJoystickButton(16);
         Step();
       },
       {"Button Draw OnPress", "Button Draw OnClick", "Button Draw OnRelease"}},
      {"a swipe begun in the quiet", [this] { Travel({300.0f, 0.0f}, 19); }, {"Swipe Right"}},
      {"Alt held from before an arrow",
       [this] {
         // Alt alone for half a second reports nothing, but must still be known as held when the
         // arrow arrives.
         Input::PressKey(Key::LeftAlt);
         Step(30);
         Input::PressKey(Key::Down);
         Step();
         Input::ReleaseKey(Key::Down);
         Step();
         Input::ReleaseKey(Key::LeftAlt);
         Step();
       },
       {"Swipe Down"}},
  };
  for (const QuietCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Two seconds without input before each case, so that the remote is asleep when it starts.
    // `heard` is cleared only afterwards.
    Step(120);
    heard.clear();
    c.play();
    Step(10);
    EXPECT_EQ(heard, c.heard);
  }
}

// ---- The keeper ------------------------------------------------------------------------------

// The keeper's rule, looked at every frame: a twin that never sleeps.
class AwakeKeeper : public platform::Component {
 public:
  // Holds a handle rather than a bare pointer, as the controller may go before its keeper; Update
  // then does nothing.
  explicit AwakeKeeper(DashboardControllerBase* controller) : controller_(controller) {}

 protected:
  void Update() override {
    DashboardControllerBase* controller = controller_.Get();
    if (controller == nullptr) return;
    const bool wanted = DashboardControllerKeeper::ControllerWanted();
    // Written only on a difference, so a controller that is already right is not switched again.
    if (controller->Enabled() != wanted) controller->SetEnabled(wanted);
  }

 private:
  platform::Handle<DashboardControllerBase> controller_;
};

// A change to be made to both controllers alike. The pad cases ignore the argument and set the
// shared Input, so making them twice leaves the same names in place.
struct KeeperCase {
  const char* name;
  std::function<void(DashboardControllerBase&)> change;
};

// The keeper sleeps while the scene stands; each change below must find the controller as the
// awake twin leaves its own, in every frame.
TEST_F(CoreTest, TheKeeperKeepsItsControllerAsOneThatNeverSleeps) {
  Input::ResetForTests();
  auto* sleeping = platform::SceneObject::Create("Remote")->AddComponent<TVOS::DashboardControllerTvOs>();
  auto* awake = platform::SceneObject::Create("Twin")->AddComponent<TVOS::DashboardControllerTvOs>();
  platform::SceneObject::Create("Keeper")->AddComponent<DashboardControllerKeeper>(sleeping);
  platform::SceneObject::Create("TwinKeeper")->AddComponent<AwakeKeeper>(awake);
  // The cases build on one another: the pad that connects in the third is taken away in the
  // fourth.
  const KeeperCase cases[] = {
      {"switched off by hand", [](DashboardControllerBase& c) { c.SetEnabled(false); }},
      {"switched on by hand", [](DashboardControllerBase& c) { c.SetEnabled(true); }},
      {"a pad connects", [](DashboardControllerBase&) { Input::SetJoystickNames({"Pad"}); }},
      {"the pad goes", [](DashboardControllerBase&) { Input::SetJoystickNames({}); }},
      {"its object switched off and on",
       [](DashboardControllerBase& c) {
         c.GetSceneObject()->SetActive(false);
         c.GetSceneObject()->SetActive(true);
       }},
  };
  // Lets both keepers reach their first decision before anything is changed.
  Step(5);
  for (const KeeperCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.change(*sleeping);
    c.change(*awake);
    // Compared after each frame, not just at the end, so a sleeping keeper that wakes one frame
    // late would be noticed.
    for (int frame = 0; frame < 3; ++frame) {
      Step();
      EXPECT_EQ(sleeping->Enabled(), awake->Enabled()) << "frame " << frame;
    }
    EXPECT_EQ(sleeping->Enabled(), DashboardControllerKeeper::ControllerWanted());
  }
  Input::ResetForTests();
}

// ---- Event data and the trigger --------------------------------------------------------------

TEST_F(CoreTest, ATriggerRunsItsEntriesOfTheEventsKindInOrder) {
  auto* trigger = platform::SceneObject::Create("Trigger")->AddComponent<QFEventTrigger>();
  Heard heard;
  // The swipe entry is added between the two button entries, so the result shows both that entries
  // are chosen by kind and that those of one kind keep the order in which they were added.
  trigger->Add(QFEventTriggerType::Button).callback.AddListener([&heard](platform::BaseEventData& d) {
    heard.push_back("button 1 " + static_cast<ButtonEventData&>(d).actionName);
  });
  trigger->Add(QFEventTriggerType::Swipe).callback.AddListener([&heard](platform::BaseEventData&) {
    heard.push_back("swipe");
  });
  trigger->Add(QFEventTriggerType::Button).callback.AddListener([&heard](platform::BaseEventData&) {
    heard.push_back("button 2");
  });
  ButtonEventData button(ButtonState::OnClick, "Undo");
  QFExecuteEvents::buttonHandler(*trigger, button);
  SwipeEventData swipe(MoveDirection::Left);
  QFExecuteEvents::swipeHandler(*trigger, swipe);
  EXPECT_EQ(heard, (Heard{"button 1 Undo", "button 2", "swipe"}));
  // Data of the other kind is the sender's fault.
  EXPECT_THROW(QFExecuteEvents::buttonHandler(*trigger, swipe), ArgumentException);
  // An event made without an action name carries the text "None", not an empty string.
  EXPECT_EQ(ButtonEventData(ButtonState::OnPress).actionName, "None");
}

}  // namespace
}  // namespace Quenfold
