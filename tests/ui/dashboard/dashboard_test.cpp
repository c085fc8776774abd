/*
 * Drives the focus dashboard the way a TV remote would and checks which button ends up selected,
 * clicked or told of an event. ShowMenu opens a modal through the navigation manager and waits
 * until its buttons are registered; the tests then call Move, Submit, Swipe, ButtonEvent or Cancel
 * on the remote and look at what the selection did. Results come back through Selected(), an
 * image's fill amount, the logs, and the journal that clicks and modal callbacks write to. Buttons
 * and dashboard keep state outside their instances, so the fixture resets both before and after a
 * test.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "navigation/navigation_fixture.h"
#include "support/case_name.h"
#include "platform/input/event_handlers.h"
#include "platform/input/pointer_event_data.h"
#include "platform/input/sdl_input.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "ui/dashboard/button_dashboard.h"
#include "ui/dashboard/event_system_dashboard.h"
#include "ui/input/button_fill_background.h"
#include "ui/input/dashboard_controller_generic_controller.h"
#include "ui/input/dashboard_controller_tv_os.h"
#include "ui/input/qf_event_data.h"
#include "ui/input/qf_event_trigger.h"

namespace Quenfold::Testing {
namespace {

using platform::MoveDirection;
using platform::Vector2;
using QFInput::ButtonState;
using Strings = std::vector<std::string>;

float Now() { return platform::Engine::Current().GetTime().TimeSinceStart(); }

// Writes down when the pointer left its object.
class ExitClock : public platform::Component, public platform::IPointerExitHandler {
 public:
  void OnPointerExit(platform::PointerEventData&) override { exits.push_back(Now()); }
  std::vector<float> exits;
};

// y grows upwards, so {0, -300} is the place below the centre. Names must differ within one menu,
// because buttons are looked up, and the selection compared, by name.
struct Place {
  std::string name;
  Vector2 at;  // the button's centre, from the modal's centre
};

// The focus dashboard with the remote on the boot object, over modals shown through the real
// navigation: each modal's buttons are dashboard buttons of 200 x 100 at the given places.
class DashboardTest : public ModalTest {
 protected:
  DashboardTest() {
    ButtonDashboard::ResetForTests();
    EventSystemDashboard::ResetForTests();
    SceneObject* boot = SceneObject::Create("Boot");
    remote = boot->AddComponent<TVOS::DashboardControllerTvOs>();
    dashboard = boot->AddComponent<EventSystemDashboard>();
    Step();
  }
  // Runs before the base fixture's destructor, so the shared state is cleared while the rest of
  // the fixture still exists.
  ~DashboardTest() override {
    ButtonDashboard::ResetForTests();
    EventSystemDashboard::ResetForTests();
  }

  static ButtonDashboard* AddButton(SceneObject* parent, const Place& place, Journal journal) {
    SceneObject* object = platform::CreateUiObject(place.name, parent);
    auto* rect = platform::RectTransform::Of(object);
    rect->SetSizeDelta({200.0f, 100.0f});
    rect->SetAnchoredPosition(place.at);
    object->AddComponent<platform::Image>();
    auto* button = object->AddComponent<ButtonDashboard>();
    // The listener owns a copy of the name, as the Place may be gone by the time the button is
    // clicked.
    button->OnClick().AddListener([journal, name = place.name] { journal->push_back("click:" + name); });
    return button;
  }

  // Opens the modal "menu" with those buttons; their registration is done by the end.
  void ShowMenu(std::vector<Place> places) {
    // A local copy, because naming the member inside the [=] lambda would capture `this` instead.
    // The template thus carries its own journal handle and its own list of places.
    Journal into = journal;
    bundle->AddTemplate("test_feature", "default", "menu", [=](SceneObject* parent) {
      SceneObject* content = platform::CreateUiObject("menu", parent);
      platform::RectTransform::Of(content)->Stretch();
      // This label is how the modal is named in the error about a refused selection.
      content->AddComponent<Modals::ModalInsertable>()->labels = std::vector<std::string>{"slot_menu"};
      for (const Place& place : places) AddButton(content, place, into);
      content->AddComponent<ListeningContent>("menu", into);
      return content;
    });
    node = std::make_unique<RecordingNode>("node", journal, true, "menu");
    flow = std::make_shared<TestFlow>();
    flow->registrations.emplace_back("TestModalScreen", node.get());
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    bus().Publish(NavigationChannel::Open(std::make_shared<TestModalScreen>()));
    // Half a second of frames; a button registers 0.1 s after it is made, so the wait leaves ample
    // room for that and for the first selection.
    Step(30);
  }

  // Valid only once a modal is shown: front() needs the holder to have a child.
  SceneObject* Content() const { return Holder()->Children().front().get(); }
  SceneObject* ButtonObject(const std::string& name) const { return Content()->Find(name); }
  // Gives "none" when nothing is selected, so that an empty selection can be compared like a name.
  std::string Selected() const {
    SceneObject* selected = dashboard->currentSelectedGameObject();
    return selected != nullptr ? selected->Name() : "none";
  }
  void Move(MoveDirection d) { remote->Move(d); }

  TVOS::DashboardControllerTvOs* remote = nullptr;
  EventSystemDashboard* dashboard = nullptr;
};

// The buttons are 200 wide and their centres 300 apart, which leaves gaps of 100. The order of the
// list is the order of registration, and that is why Left starts out selected.
const std::vector<Place> kRow = {{"Left", {-300.0f, 0.0f}}, {"Middle", {0.0f, 0.0f}}, {"Right", {300.0f, 0.0f}}};

struct MoveCase {
  const char* why;
  std::vector<Place> places;
  std::vector<MoveDirection> moves;
  std::string selected;
};
// gtest finds this overload by the argument's type; without it a failing case would be printed as
// raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.why; }

class DashboardMoveTest : public DashboardTest, public testing::WithParamInterface<MoveCase> {};

// No frame runs between the moves or before the check, so a move has to change the selection
// within the call itself.
TEST_P(DashboardMoveTest, MovesFollowTheButtonsOfTheFrontModal) {
  const MoveCase& c = GetParam();
  ShowMenu(c.places);
  for (MoveDirection d : c.moves) Move(d);
  EXPECT_EQ(Selected(), c.selected);
}

// Listed first in its cases, so it holds the selection when the move comes.
const Place kStart{"Start", {0.0f, 0.0f}};

// Distances are taken from the middle of the selected button's edge, not from its centre. For a
// move right from Start that point is (100, 0). Far is then (500, 0) away and scores 500 / 250000
// = 0.002; Near is (200, 150) away and scores 200 / 62500 = 0.0032, so Near wins although it is
// off the line. Beside is (0, 400) away, scores 0 and is not chosen. First and Second differ only
// in the sign of y and tie at 0.0032, which leaves the choice to the order of registration.
INSTANTIATE_TEST_SUITE_P(
    Cases, DashboardMoveTest,
    testing::Values(
        MoveCase{"the first registered is selected at the front", kRow, {}, "Left"},
        MoveCase{"right twice along the row", kRow, {MoveDirection::Right, MoveDirection::Right}, "Right"},
        MoveCase{"nothing wraps around", kRow, {MoveDirection::Right, MoveDirection::Right, MoveDirection::Right}, "Right"},
        MoveCase{"nothing left of the leftmost", kRow, {MoveDirection::Left}, "Left"},
        MoveCase{"nothing above the row", kRow, {MoveDirection::Up}, "Left"},
        MoveCase{"back along the row", kRow, {MoveDirection::Right, MoveDirection::Left}, "Left"},
        MoveCase{"a tie goes to the first registered",
                 {kStart, {"First", {300.0f, 150.0f}}, {"Second", {300.0f, -150.0f}}},
                 {MoveDirection::Right},
                 "First"},
        MoveCase{"a tie goes to the first registered wherever it is",
                 {kStart, {"Second", {300.0f, -150.0f}}, {"First", {300.0f, 150.0f}}},
                 {MoveDirection::Right},
                 "Second"},
        MoveCase{"a button straight above the edge is never chosen",
                 {kStart, {"Beside", {100.0f, 400.0f}}},
                 {MoveDirection::Right},
                 "Start"},
        MoveCase{"nearness along the move over the squared distance",
                 {kStart, {"Far", {600.0f, 0.0f}}, {"Near", {300.0f, 150.0f}}},
                 {MoveDirection::Right},
                 "Near"},
        MoveCase{"down to the next row",
                 {kStart, {"Below", {0.0f, -300.0f}}, {"Above", {0.0f, 300.0f}}},
                 {MoveDirection::Down},
                 "Below"}),
    PrintedCaseName());

TEST_F(DashboardTest, AMoveIntoAnotherModalIsRefused) {
  ShowMenu(kRow);
  // A button of a modal that is not at the front, named as the left button's explicit neighbour.
  SceneObject* other = platform::CreateUiObject("OtherModal");
  other->AddComponent<Modals::ModalInsertable>()->labels = std::vector<std::string>{"slot_other"};
  ButtonDashboard* stranger = AddButton(other, {"Stranger", {}}, journal);
  Step(30);
  auto* left = ButtonObject("Left")->GetComponent<ButtonDashboard>();
  // An explicit neighbour replaces the search by position, which would have led to Middle. The
  // refused move does not fall back on that search: the selection stays on Left.
  platform::Selectable::Navigation nav;
  nav.mode = platform::Selectable::Navigation::Mode::Explicit;
  nav.selectOnRight = stranger;
  left->SetNavigation(nav);
  Move(MoveDirection::Right);
  EXPECT_EQ(Selected(), "Left");
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error,
                            "Dashboard error - try to select a button from a not-current modal.slot_other vs slot_menu"));
}

// The click is journalled within the call that reports the release; the press and the OnClick
// state before it leave no entry.
TEST_F(DashboardTest, OnlyAReleaseSubmitsAndThePointerLeavesAfterTheClick) {
  ShowMenu(kRow);
  auto* clock = ButtonObject("Left")->AddComponent<ExitClock>();
  remote->Submit(ButtonState::OnPress, "Submit");
  remote->Submit(ButtonState::OnClick, "Submit");
  EXPECT_TRUE(JournalOf({"click:"}).empty());
  remote->Submit(ButtonState::OnRelease, "Submit");
  const float clicked = Now();
  EXPECT_EQ(JournalOf({"click:"}), Strings{"click:Left"});
  // Five frames are 0.083 s, still short of the 0.1 s after which the pointer leaves; two more
  // make 0.117 s. The exit can fall on a frame boundary to either side, hence the tolerance of one
  // frame below.
  Step(5);
  EXPECT_TRUE(clock->exits.empty());
  Step(2);
  ASSERT_EQ(clock->exits.size(), 1u);
  EXPECT_NEAR(clock->exits.front() - clicked, 0.1f, 1.0f / 60.0f);
}

// Middle is made unpressable while Left is still selected, which must not disturb the selection.
// When Left is then disabled, the search has to pass over Middle, and it does so at once, without
// a frame in between.
TEST_F(DashboardTest, DisablingTheSelectedButtonSelectsTheFirstEligible) {
  ShowMenu(kRow);
  ButtonObject("Middle")->GetComponent<ButtonDashboard>()->SetInteractable(false);
  ASSERT_EQ(Selected(), "Left");
  ButtonObject("Left")->GetComponent<ButtonDashboard>()->SetEnabled(false);
  EXPECT_EQ(Selected(), "Right");  // the middle one cannot be pressed
}

TEST_F(DashboardTest, ButtonsThatComeLateAreSelectedByTheRetry) {
  ShowMenu({});
  ASSERT_EQ(Selected(), "none");
  // Leaves the modal empty well beyond its opening, so that the later selection cannot come from
  // the opening itself.
  Step(30);
  AddButton(Content(), {"Late", {}}, journal);
  const float made = Now();
  // Negative stands for "not yet". The loop stops at the first frame that shows the selection and
  // gives up after 60 frames, about one second.
  float selectedAt = -1.0f;
  for (int i = 0; i < 60 && selectedAt < 0.0f; ++i) {
    Step();
    if (Selected() == "Late") selectedAt = Now();
  }
  ASSERT_GE(selectedAt, 0.0f);
  // Registered 0.1 s after it was made, selected within the retry's 0.1 s after that.
  EXPECT_LE(selectedAt - made, 0.2f + 1.0f / 60.0f);
}

// The first Cancel comes before any modal was opened and must pass without a journal entry.
TEST_F(DashboardTest, CancelClosesTheFrontModalAndNothingWithoutOne) {
  remote->Cancel();
  EXPECT_TRUE(JournalOf({"AtModalTouchClose"}).empty());
  ShowMenu(kRow);
  remote->Cancel();
  EXPECT_EQ(JournalOf({"AtModalTouchClose"}), Strings{"AtModalTouchClose:menu"});
}

TEST_F(DashboardTest, SwipesMoveThenReachTheNewSelectionAndButtonsReachTheSelection) {
  ShowMenu(kRow);
  Strings heard;
  // Left gets a trigger as well, so the expected list also proves that the old selection hears
  // nothing: the swipe first moves the focus to Middle and is delivered there, and the button
  // event follows the same selection.
  for (const char* name : {"Left", "Middle"}) {
    auto* trigger = ButtonObject(name)->AddComponent<QFEventTrigger>();
    trigger->Add(QFEventTriggerType::Swipe).callback.AddListener([&heard, name](platform::BaseEventData& d) {
      heard.push_back(std::string(name) + " swipe " + platform::MoveDirectionName(static_cast<SwipeEventData&>(d).direction));
    });
    trigger->Add(QFEventTriggerType::Button).callback.AddListener([&heard, name](platform::BaseEventData& d) {
      heard.push_back(std::string(name) + " " + static_cast<ButtonEventData&>(d).actionName);
    });
  }
  remote->Swipe(MoveDirection::Right);
  remote->ButtonEvent(ButtonState::OnClick, "Magic");
  EXPECT_EQ(heard, (Strings{"Middle swipe Right", "Middle Magic"}));
}

// A pad alone, through SDL's own queue: the d-pad moves the focus, A presses the focused button,
// Back closes the modal.
TEST_F(DashboardTest, APadPressesTheFocusedButtonAndClosesTheModal) {
  std::string error;
  // Input is opened before the virtual pad is attached, so the pad arrives as a device that
  // connects while the game runs.
  ASSERT_TRUE(platform::SdlInput::Open(&error)) << error;
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  SDL_Joystick* pad = SDL_JoystickOpen(device);
  // Nothing here enables the remote by hand; the keeper has to switch it on.
  dashboard->GetSceneObject()->AddComponent<DashboardControllerKeeper>(remote);
  // Events are pumped before the tick so that the frame already sees them.
  const auto frame = [] {
    platform::SdlInput::PumpEvents();
    platform::Engine::Current().Tick(1.0f / 60.0f);
  };
  // Press and release go into separate frames, so that each state is seen by a tick of its own.
  const auto press = [&](SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(pad, button, 1);
    frame();
    SDL_JoystickSetVirtualButton(pad, button, 0);
    frame();
  };
  frame();
  ShowMenu(kRow);
  EXPECT_TRUE(remote->Enabled());
  press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(Selected(), "Middle");
  press(SDL_CONTROLLER_BUTTON_A);
  press(SDL_CONTROLLER_BUTTON_BACK);
  // The combined list also fixes the order: the click on Middle comes before the modal closes.
  EXPECT_EQ(JournalOf({"click:", "AtModalTouchClose"}), (Strings{"click:Middle", "AtModalTouchClose:menu"}));
  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(device);
  platform::SdlInput::Close();
}

// ---- The fill background ---------------------------------------------------------------------

TEST_F(DashboardTest, AHeldKeyFillsTheBackgroundAndItsReleaseEmptiesIt) {
  ShowMenu(kRow);
  SceneObject* object = ButtonObject("Left");
  auto* image = object->GetComponent<platform::Image>();
  image->SetType(platform::Image::Type::Filled);
  auto* fill = object->AddComponent<ButtonFillBackground>();
  fill->targetGraphic = image;
  Step();
  EXPECT_EQ(image->FillAmount(), 0.0f);
  remote->ButtonEvent(ButtonState::OnPress, "Submit");
  Step(30);
  // Thirty frames are 0.5 s. The bounds are wide, so the test does not depend on the exact course
  // of the filling.
  EXPECT_GT(image->FillAmount(), 0.3f);  // half-way through its second
  EXPECT_LT(image->FillAmount(), 1.0f);
  remote->ButtonEvent(ButtonState::OnLongClick, "Submit");  // changes nothing
  Step(30);
  EXPECT_EQ(image->FillAmount(), 1.0f);
  remote->ButtonEvent(ButtonState::OnRelease, "Submit");
  // Emptying is much quicker than filling: it must be done within 13 frames, about 0.22 s.
  Step(13);
  EXPECT_EQ(image->FillAmount(), 0.0f);
}

TEST_F(DashboardTest, AnImageThatCannotFillWarnsOnceAndIgnoresKeys) {
  ShowMenu(kRow);
  SceneObject* object = ButtonObject("Left");
  auto* image = object->GetComponent<platform::Image>();
  image->SetFillMethod(platform::Image::FillMethod::Horizontal);  // a plain image, not filled
  // Neither empty nor full, so any write by the background would show as a change from 0.7.
  image->SetFillAmount(0.7f);
  object->AddComponent<ButtonFillBackground>()->targetGraphic = image;
  Step();
  remote->ButtonEvent(ButtonState::OnPress, "Submit");
  Step(30);
  EXPECT_EQ(image->FillAmount(), 0.7f);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "Can't fill background for Left because it;s not radial filled"));
}

}  // namespace
}  // namespace Quenfold::Testing
