/*
 * Runs the debug menu from end to end: commands and values arrive over the event bus, the menu
 * collects them in a tree and an info panel, and buttons or drags act on it. Most tests call Build
 * first, publish, and then call Show, because redrawing waits for a frame in which the menu is
 * active. Two derived fixtures add finger drags along the left edge and a modal that lists the
 * same commands. The debug build flag is read in several places, so tests for a release build set
 * it before the step they check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/debug/debug_menu_tree.h"
#include "debug/menu/debug_menu_functionality.h"
#include "debug/menu/debug_menu_openers.h"
#include "debug/menu/debug_modal_vm.h"
#include "debug/menu/debug_overlay.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/modal_view_model.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/system/application.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/notifications_channel.h"
#include "ui/dashboard/event_system_dashboard.h"
#include "ui/input/dashboard_controller_tv_os.h"
#include "ui/main_player_input_channel.h"
#include "support/core_fixture.h"

namespace Quenfold::Debug {
namespace {

using Strings = std::vector<std::string>;

// What the overlay's own tools put at the top: "BACK BUTTON", "Notifications" and "Various".
constexpr std::size_t kToolEntries = 3;

// The game's overlay on a 1080 x 1920 screen, its menu found by name.
class DebugMenuTest : public CoreTest {
 protected:
  // Screen, input and pool are shared by the process, so they are put in a known state. The size
  // matters to the tests that drag at fixed pixel positions.
  DebugMenuTest() {
    platform::Screen::SetSize(1080, 1920);
    platform::Input::ResetForTests();
    platform::ObjectPool::ResetForTests();
  }
  ~DebugMenuTest() override {
    platform::Input::ResetForTests();
    platform::Screen::ResetForTests();
  }

  // Finds the menu by position, as the overlay's third child, so a change in the order of the
  // overlay's children breaks all the tests here. Calling it again points these members at the new
  // overlay and leaves the former one alive.
  void Build() {
    overlay = DebugOverlay::Build();
    menuObject = overlay->Child(2);
    menu = menuObject->GetComponent<DebugMenuFunctionality>();
    opener = overlay->GetComponent<DebugMenuTouchInput>();
  }
  // Switches the object on directly, past the opener, which therefore still takes the menu for
  // hidden. The step gives the menu the frame it needs to redraw.
  void Show() {
    menuObject->SetActive(true);
    Step();
  }
  // Slashes in the path make sections: Magic/Clear magic is the command Clear magic inside Magic.
  // Nothing is stored unless a menu is awake to hear it.
  static void Register(const std::string& path, std::function<void()> action) {
    EventBus::Instance().Publish(DebugChannel::AddDebugFunction(path, std::move(action)));
  }
  // The labels of the command buttons shown, in order.
  Strings Buttons() const {
    Strings labels;
    for (const auto& child : menu->FunctionsPanel()->Children()) {
      auto* button = child->GetComponentInChildren<platform::Button>();
      // The label is the button object's last child; Tap relies on the same layout.
      const auto& parts = button->GetSceneObject()->Children();
      labels.push_back(parts.back()->GetComponent<platform::Text>()->GetText());
    }
    return labels;
  }
  // Presses the first button with this label without going through the pointer events. An open
  // section can have two back buttons, and then it is the top one that is pressed.
  void Tap(const std::string& label) {
    for (const auto& child : menu->FunctionsPanel()->Children()) {
      auto* button = child->GetComponentInChildren<platform::Button>();
      if (button->GetSceneObject()->Children().back()->GetComponent<platform::Text>()->GetText() == label) {
        button->Press();
        return;
      }
    }
    // Records a failure but doesn't stop the test.
    ADD_FAILURE() << "no button " << label;
  }
  std::string InfoText() const { return menu->InfoPanelText()->GetText(); }

  // Drag and TapEdge feed their pointer events in here.
  platform::EventSystem events;
  platform::SceneObject* overlay = nullptr;
  platform::SceneObject* menuObject = nullptr;
  DebugMenuFunctionality* menu = nullptr;
  DebugMenuTouchInput* opener = nullptr;
  // What the test's commands did, in the order they ran.
  Strings ran;
};

TEST_F(DebugMenuTest, AReleaseBuildRecordsNoCommandAndNoValueAndKeepsTheMenuOff) {
  // Must come before Build, so that the menu already wakes in a release build.
  platform::Application::SetDebugBuildForTests(false);
  Build();
  Register("Magic/Magic +1", [] {});
  EventBus::Instance().Publish(DebugChannel::OrlunSeed(7));
  Step();
  EXPECT_FALSE(menuObject->ActiveSelf());
  EXPECT_EQ(menu->Tree().GetActionList(), nullptr);
  EXPECT_EQ(menu->Fields().size(), 15u);
  EXPECT_EQ(ShownMenuTree(), nullptr);
  // Its modal finds nobody to answer.
  bool answered = false;
  // Publishing reaches listeners at once, so a callback that hasn't run by the next line means
  // that nobody answered.
  EventBus::Instance().Publish(DebugChannel::GetAllFunctions([&answered](const DebugChannel::FunctionList&) { answered = true; }));
  EXPECT_FALSE(answered);
}

TEST_F(DebugMenuTest, TheInfoPanelListsItsFixedKeysFirstAndLaterOnesAsTheyCome) {
  EventBus::Instance().Publish(DebugChannel::OrlunSeed(11));  // before the menu woke: lost
  Build();
  DebugChannel::MagicBalance magic;
  magic.value = 42;
  // These events arrive while the menu is still hidden; the values are kept and drawn once it is
  // shown.
  EventBus::Instance().Publish(magic);
  EventBus::Instance().Publish(NotificationsChannel::NotificationCreated("01/01 20:43"));
  EventBus::Instance().Publish(DebugChannel::OrlunSeed(4242));
  DebugChannel::CrossPromoParams params;
  params.hasFacebook = 1;
  params.magicQty = 5;
  params.diamondsQty = 2;
  params.payingStatus = 3;
  params.aiLevel = 17;
  params.deviceType = 0;
  params.lifetime = 9;
  EventBus::Instance().Publish(params);
  Show();
  // The fixed keys stand in their own order with an empty value until an event fills them, as with
  // MagicBalance. Keys outside that list are added below in order of arrival: notification, seed,
  // parameters. The seed reads 4242 because the 11 sent before Build was never heard.
  EXPECT_EQ(InfoText(),
            "ShuffleID = \nShuffleIDScenario = \nShuffleIDType = \nDeviceLevel = \nLevelModifier = \nPaying(local) = \n"
            "Paying(DXL local) = \nPaying(DXL global) = \nMagicBalance = 42\nDailyCooldown = \nLifetime = \n"
            "NumPlayedGames = \nFTUEStep = \nTournamentWins = \nTournamentsPlayed = \nLoginTimes = \n"
            "Next notif :  = 01/01 20:43\nOrlunSeed = 4242\n"
            "CrossPromoParams = {hasFb = 1 magicQty = 5 diamondsQty = 2 pStatus = 3 aiLvl = 17 deviceType = 0 lifetime = 9}\n");
}

TEST_F(DebugMenuTest, TheAILevelLineShowsTheTotalWithTheSignedParts) {
  struct Case {
    int base, round, dynamic;
    const char* line;
  };
  // The total is the sum of the three parts, 5 + 2 - 1 = 6, and it may be negative, as in 1 - 2 +
  // 0 = -1. Parts after the first carry their sign, and a zero is written +0.
  const Case cases[] = {{5, 2, -1, "6(5+2-1)"}, {3, 0, 0, "3(3+0+0)"}, {1, -2, 0, "-1(1-2+0)"}};
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EventBus::Instance().Publish(DebugChannel::AILevel(c.base, c.round, c.dynamic));
    // From the second round on the menu is already active, so it is the step inside that matters:
    // it redraws the changed line.
    Show();
    EXPECT_NE(InfoText().find(std::string("DeviceLevel = ") + c.line + "\n"), std::string::npos) << InfoText();
  }
}

TEST_F(DebugMenuTest, UpdatesRedrawOnceAFrameAndOnlyWhileTheMenuIsShown) {
  Build();
  for (int i = 0; i < 30; ++i) Register("Section " + std::to_string(i) + "/Command", [] {});
  // While hidden, the menu just stays marked as changed, however many frames pass.
  Step(3);
  EXPECT_EQ(menu->RedrawCount(), 0);
  EXPECT_TRUE(menu->Dirty());
  Show();
  // Thirty registrations cost one redraw.
  EXPECT_EQ(menu->RedrawCount(), 1);
  EXPECT_EQ(Buttons().size(), 30u + kToolEntries);
  Step(2);
  EXPECT_EQ(menu->RedrawCount(), 1);  // nothing changed
  // Two changes in the same frame share the second redraw. The new section brings the entries to
  // 31 + 3 = 34, and the pool must report that number as spawned; if the earlier 33 weren't
  // returned first, it would be 67.
  Register("A/B", [] {});
  DebugChannel::MagicBalance magic;
  magic.value = 3;
  EventBus::Instance().Publish(magic);
  Step();
  EXPECT_EQ(menu->RedrawCount(), 2);
  // The buttons come from the pool made at wake, and go back to it at each redraw.
  EXPECT_EQ(platform::ObjectPool::Instance().SpawnedCount(DebugMenuFunctionality::kDebugButton), 31 + static_cast<int>(kToolEntries));
}

TEST_F(DebugMenuTest, ASectionOpensAtTheNextFrameBetweenBackButtonsAndACommandRunsWhereItIs) {
  Build();
  Register("Magic/Magic +10", [this] { ran.push_back("+10"); });
  Register("Magic/Clear magic", [this] { ran.push_back("clear"); });
  Register("Toasts/Test toast", [] {});
  // Has the same name as the plain command registered just before it. The two share one entry in
  // the list, not two.
  DebugChannel::AddDebugFunctionWithParam param;
  param.name = "Param over plain";
  param.functionWithParam = [](const std::string&) {};
  Register("Param over plain", [] {});
  EventBus::Instance().Publish(param);
  Show();
  // Entries are sorted by name, not by registration; inside Magic, Clear magic likewise comes
  // before Magic +10, which was registered first.
  EXPECT_EQ(Buttons(), (Strings{"BACK BUTTON", "Magic", "Notifications", "Param over plain", "Toasts", "Various"}));
  Tap("Magic");
  EXPECT_EQ(Buttons(), (Strings{"BACK BUTTON", "Magic", "Notifications", "Param over plain", "Toasts", "Various"}));  // until the next frame
  Step();
  EXPECT_EQ(Buttons(), (Strings{DebugMenuFunctionality::kBackLabel, "Clear magic", "Magic +10", DebugMenuFunctionality::kBackLabel}));
  // Remembered so the command's own tap and frame can be shown to add nothing.
  const int redraws = menu->RedrawCount();
  Tap("Magic +10");
  Step();
  EXPECT_EQ(ran, (Strings{"+10"}));
  EXPECT_EQ(menu->RedrawCount(), redraws);  // a command asks for no redraw
  // Back takes effect a frame later too, like opening a section.
  Tap(DebugMenuFunctionality::kBackLabel);
  Step();
  EXPECT_EQ(Buttons(), (Strings{"BACK BUTTON", "Magic", "Notifications", "Param over plain", "Toasts", "Various"}));
  // A node without an action or children (a parameter command over a plain one) opens as an
  // empty section: the top back button alone.
  Tap("Param over plain");
  Step();
  EXPECT_EQ(Buttons(), (Strings{DebugMenuFunctionality::kBackLabel}));
}

TEST_F(DebugMenuTest, AParameterCommandSendsTheTypedTextOrItsDefault) {
  Build();
  DebugChannel::AddDebugFunctionWithParam command;
  command.name = "Piggy Bank/Piggy Bank +input";
  command.defaultParamvalue = "7";
  command.functionWithParam = [this](const std::string& text) { ran.push_back(text); };
  EventBus::Instance().Publish(command);
  Show();
  Tap("Piggy Bank");
  Step();
  // Child 0 is the back button, so the single command is child 1.
  platform::SceneObject* row = menu->FunctionsPanel()->Child(1);
  auto* field = row->GetComponentInChildren<platform::InputField>();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetText(), "7");
  // Pressed with the field untouched, so the default is sent. The text is read at the moment of
  // the press; no frame is needed between typing and pressing, and as running a command causes no
  // redraw, the field pointer stays good for the next line.
  Tap("Piggy Bank +input");
  field->SetText("250");
  Tap("Piggy Bank +input");
  EXPECT_EQ(ran, (Strings{"7", "250"}));
}

TEST_F(DebugMenuTest, RemovalsClearsAndTheModalsQuestionReachTheTree) {
  Build();
  Register("Ads/Dummy", [] {});
  Register("Ads/Other", [] {});
  Register("Top", [this] { ran.push_back("top"); });
  DebugChannel::RemoveDebugFunction remove;
  // Names one command by its full path. Its section stays, because another command is still in it.
  remove.name = "Ads/Dummy";
  EventBus::Instance().Publish(remove);
  DebugChannel::FunctionList answer;
  // The answer comes during Publish. It is copied, since the list is used after the callback has
  // returned.
  EventBus::Instance().Publish(DebugChannel::GetAllFunctions([&answer](const DebugChannel::FunctionList& list) { answer = list; }));
  // The list holds the top level alone: Ads and Top, without Ads/Other. The overlay's own tools
  // are absent because no frame has run yet.
  ASSERT_EQ(answer.size(), 2u);
  EXPECT_EQ(answer[0].first, "Ads");
  EXPECT_FALSE(answer[0].second);  // a section has no action
  EXPECT_EQ(answer[1].first, "Top");
  // The action handed out is the registered one, so calling it runs the command without a button.
  answer[1].second();
  EXPECT_EQ(ran, (Strings{"top"}));
  EventBus::Instance().Publish(DebugChannel::ClearAllDebugFunctions());
  EXPECT_EQ(menu->Tree().GetActionList(), nullptr);
  // Clearing empties the tree but leaves this menu as the one that is shown to others.
  EXPECT_EQ(ShownMenuTree(), &menu->Tree());
}

TEST_F(DebugMenuTest, TheFrontModalLabelFlipsOnAToggleAndTakesAName) {
  Build();
  Show();
  platform::Text* label = menu->CurrentModalText();
  ASSERT_NE(label, nullptr);
  DebugChannel::CurrentModal named;
  named.modalName = "ShopModal";
  EventBus::Instance().Publish(named);
  EXPECT_EQ(label->GetText(), "ShopModal");
  DebugChannel::CurrentModal toggled;
  // The value false is not a state to set: the same event sent twice hides the label and then
  // shows it again. It carries no name, so the earlier text stays.
  toggled.toggle = false;
  EventBus::Instance().Publish(toggled);
  EXPECT_FALSE(label->GetSceneObject()->ActiveSelf());
  EventBus::Instance().Publish(toggled);
  EXPECT_TRUE(label->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(label->GetText(), "ShopModal");
}

// A drag along the overlay's left edge, through the event system as a finger makes it.
class DebugMenuOpenerTest : public DebugMenuTest {
 protected:
  // Stays within a few pixels of the left edge, where the opener listens, and goes through the
  // midpoint so the movement arrives in two parts. The step after the release lets the result
  // settle before a test looks.
  void Drag(float fromY, float toY) {
    events.PointerDown(0, {20.0f, fromY});
    events.PointerMove(0, {22.0f, (fromY + toY) / 2});
    events.PointerMove(0, {24.0f, toY});
    events.PointerUp(0, {24.0f, toY});
    Step();
  }
  // Down and up at the same point with no move between, which is what sets a tap apart from a
  // drag.
  void TapEdge() {
    events.PointerDown(0, {20.0f, 900.0f});
    events.PointerUp(0, {20.0f, 900.0f});
    Step();
  }
};

TEST_F(DebugMenuOpenerTest, ADragTogglesTheMenuAndATapDoesNot) {
  Build();
  Step();
  TapEdge();
  EXPECT_FALSE(menuObject->ActiveSelf());
  Drag(600.0f, 1200.0f);
  EXPECT_TRUE(menuObject->ActiveSelf());
  // The direction doesn't matter: upwards opened the menu and downwards closes it.
  Drag(1200.0f, 400.0f);
  EXPECT_FALSE(menuObject->ActiveSelf());
}

TEST_F(DebugMenuOpenerTest, ATapOnTheStripReachesTheGameBelowAndADragDoesNot) {
  platform::SceneObject* game = platform::CreateUiObject("Game");
  game->AddComponent<platform::Canvas>();
  platform::SceneObject* under = platform::CreateUiObject("EdgeButton", game);
  // Anchored to the full height of the left edge and 200 pixels wide, so the points used by
  // TapEdge and Drag, at x from 20 to 24, lie over the button.
  platform::RectTransform::Of(under)->SetAnchors({0, 0}, {0, 1});
  platform::RectTransform::Of(under)->SetOffsetMax({200.0f, 0.0f});
  // Gives the button something for a pointer to hit.
  under->AddComponent<platform::Image>();
  int taps = 0;
  under->AddComponent<platform::Button>()->OnClick().AddListener([&taps] { ++taps; });
  Build();
  Step();
  TapEdge();
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(menuObject->ActiveSelf());
  Drag(600.0f, 1200.0f);
  // The count is still 1: the drag was kept by the opener and caused no click below.
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(menuObject->ActiveSelf());
}

TEST_F(DebugMenuOpenerTest, AMenuShownAtStartStaysOnAtTheFirstDragAndTheReleaseBuildIgnoresDrags) {
  Build();
  // Shows the menu behind the opener's back. Its own record still says hidden, so the first drag
  // turns on what is already on, and it takes a second drag to hide it.
  menuObject->SetActive(true);
  Step();
  Drag(600.0f, 1200.0f);
  EXPECT_TRUE(menuObject->ActiveSelf());  // the opener believed it hidden
  Drag(600.0f, 1200.0f);
  EXPECT_FALSE(menuObject->ActiveSelf());
  // The flag is changed after the overlay was built, so it must be consulted when a drag happens
  // and not just at wake.
  platform::Application::SetDebugBuildForTests(false);
  Drag(600.0f, 1200.0f);
  EXPECT_FALSE(menuObject->ActiveSelf());
}

TEST_F(DebugMenuOpenerTest, TheRefresherAnnouncesEachShowAndHide) {
  Build();
  Strings heard;
  EventBus::Instance().AddListener<DebugChannel::EnabledMenu>(this, [&heard](DebugChannel::EnabledMenu&) { heard.push_back("on"); });
  EventBus::Instance().AddListener<DebugChannel::DisabledMenu>(this, [&heard](DebugChannel::DisabledMenu&) { heard.push_back("off"); });
  Step();
  // Calls the opener directly; both announcements must be out without another frame.
  opener->toggleMenu();
  opener->toggleMenu();
  EXPECT_EQ(heard, (Strings{"on", "off"}));
  // The listeners hold a reference to the local heard, so they have to go before the test returns.
  EventBus::Instance().RemoveAllListeners(this);
}

// The debug modal over a container of its own; its view is a bare modal view model.
class DebugModalTest : public DebugMenuTest {
 protected:
  // Builds the modal by hand and passes it the attach event directly instead of over the bus.
  // Templates are registered here because no overlay has been built yet; tests decide for
  // themselves when to call Build. The view is initialised before the view model is attached to
  // it.
  DebugModalTest() {
    DebugOverlay::RegisterTemplates();
    platform::SceneObject* modal = platform::CreateUiObject("DebugModal");
    // The container for the buttons is looked for inside Content, so that child has to exist
    // before the next line.
    for (const char* child : {"Content", "Overlay", "Background", "CloseButton"}) platform::CreateUiObject(child, modal);
    platform::CreateUiObject(DebugModalVM::kContainerName, modal->Find("Content"));
    view = modal->AddComponent<Modals::ModalViewModel>();
    view->Init({}, "slot_popup");
    vm = modal->AddComponent<DebugModalVM>();
    Events::ModalChannel::AtModalAttach attach(view);
    vm->AtModalAttach(attach);
  }
  // Calls the handler directly, without a frame, so a test sees the list before the overlay's
  // tools have registered.
  void ShowModal() {
    Events::ModalChannel::AtModalShow show;
    vm->AtModalShow(show);
  }
  Strings Labels() {
    Strings labels;
    for (const auto& child : vm->Container()->Children()) {
      labels.push_back(child->GetComponentInChildren<platform::Text>()->GetText());
    }
    return labels;
  }
  // Presses the first match and returns at once, since the press may close the modal.
  void Press(const std::string& label) {
    for (const auto& child : vm->Container()->Children()) {
      if (child->GetComponentInChildren<platform::Text>()->GetText() == label) {
        child->GetComponentInChildren<platform::Button>()->Press();
        return;
      }
    }
    ADD_FAILURE() << "no button " << label;
  }

  Modals::ModalViewModel* view = nullptr;
  DebugModalVM* vm = nullptr;
};

TEST_F(DebugModalTest, TheModalListsTheMenusSectionInTreeOrderAndClosesBeforeACommandRuns) {
  Build();
  // Looks at the view while the command is running, which is the sole moment that shows whether
  // closing came first.
  Register("Zeta", [this] { ran.push_back(view->finished ? "zeta after close" : "zeta before close"); });
  Register("alpha", [this] { ran.push_back("alpha"); });
  Register("Magic/Magic +1", [] {});
  ShowModal();
  ShowModal();  // built again, never twice
  // Sorting ignores case: alpha comes before Magic and Zeta, where plain byte order would put it
  // last.
  EXPECT_EQ(Labels(), (Strings{DebugModalVM::kCloseLabel, "alpha", "Magic", "Zeta"}));  // the tools start at the first frame
  Press("Zeta");
  EXPECT_EQ(ran, (Strings{"zeta after close"}));
  Press("Magic");  // a section only closes the modal
  // Still the one entry from Zeta, so the section ran nothing.
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(DebugModalTest, WithoutAMenuOrItsCommandsTheModalShowsWhatItCan) {
  struct Case {
    const char* name;
    bool debugBuild;
    Strings labels;
  };
  // A release build gets no buttons, not even the one for closing; an empty menu still gets that
  // one.
  const Case cases[] = {{"a release build", false, {}}, {"an empty menu", true, {DebugModalVM::kCloseLabel}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Application::SetDebugBuildForTests(c.debugBuild);
    // Each round builds its own overlay and destroys it at once at the end, so the next round
    // can't get its answer from a menu left over. After that, menu and opener are stale until
    // Build sets them again.
    platform::SceneObject* old = overlay;
    Build();
    ShowModal();
    EXPECT_EQ(Labels(), c.labels);
    platform::SceneObject::DestroyImmediate(overlay);
    overlay = old;
  }
}

TEST_F(DebugMenuOpenerTest, TheControllersDebugKeysOnlyWriteALineAndNeedTheMainDashboard) {
  struct Case {
    const char* action;
    QFInput::ButtonState state;
    bool toggles;
  };
  // The state counts as much as the key: ToggleDebug works on release and PlayPause on a long
  // click, and neither works the other way round.
  const Case cases[] = {
      {"ToggleDebug", QFInput::ButtonState::OnRelease, true},
      {"PlayPause", QFInput::ButtonState::OnLongClick, true},
      {"ToggleDebug", QFInput::ButtonState::OnPress, false},
      {"PlayPause", QFInput::ButtonState::OnRelease, false},
  };
  Build();
  auto* keys = overlay->GetComponent<DebugMenuKeyInput>();
  Step(2);
  EXPECT_EQ(keys->InputBus(), nullptr);  // no dashboard: silent

  platform::SceneObject* boot = platform::SceneObject::Create("Boot");
  boot->AddComponent<TVOS::DashboardControllerTvOs>();
  auto* dashboard = boot->AddComponent<EventSystemDashboard>();
  // Built once the dashboard exists, to have a key input that finds its input bus from the start.
  // It needs frames to connect, hence the steps.
  platform::SceneObject* later = DebugOverlay::Build();
  auto* laterKeys = later->GetComponent<DebugMenuKeyInput>();
  Step(2);
  ASSERT_NE(laterKeys->InputBus(), nullptr);
  EXPECT_EQ(laterKeys->InputBus(), dashboard->GetInputBus());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " " + QFInput::ButtonStateName(c.state));
    // Cleared in each round, or a line from an earlier case would pass for this one.
    logs.Clear();
    laterKeys->InputBus()->Publish(MainPlayerInputChannel::Button(c.state, c.action));
    EXPECT_EQ(logs.Contains("Toggle debug"), c.toggles);
    // The menu stays hidden in all four cases, including the two that write the line.
    EXPECT_FALSE(later->Child(2)->ActiveSelf());
  }
}

}  // namespace
}  // namespace Quenfold::Debug
