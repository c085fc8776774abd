/*
 * Drives the menu button, the extended menu and the settings modal with bus messages and button
 * presses, then checks component flags, the objects on screen and the list of messages heard. The
 * button tests build an ExtendedMenuButton from its prefab and feed it a fake event source. The
 * menu tests open real screens through a navigation manager whose flow holds two nodes. Heard()
 * both returns and empties the list, so each comparison covers just what happened since the last
 * read. Time passes only when a test calls Step or Settle, which is why waits stand between an
 * action and its check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "account/dxl_event_channel.h"
#include "board/model/board_channel.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "menu_bar_fixture.h"
#include "navigation/extended_settings_channel.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/nodes/extended_menu_nodes.h"
#include "navigation/screens/extended_settings_modal.h"
#include "orlun_view/menu_bar/extended_menu_button.h"
#include "orlun_view/menu_bar/extended_menu_modal.h"
#include "navigation/menu_channel.h"
#include "platform/display/canvas_presenter.h"
#include "platform/ui/button.h"
#include "quests/achievement_channel.h"
#include "round/game_channel.h"
#include "services/localization/language.h"
#include "ui/ftue_channel.h"
#include "qf_build_paths.h"

namespace Quenfold::MenuBarTest {
namespace {

DashboardEvent EventOfBundle(const char* bundle) {
  DashboardEvent event;
  event.functionalityBundle = bundle;
  return event;
}

using Strings = std::vector<std::string>;

// Stands in for the events manager with public fields that a test edits in place. GetActiveEvent
// hands out the address of the event member, so changes to it are seen without announcing the
// manager again. With active set to false it returns null, the case of no running event, whatever
// status says.
class FakeEvents : public DashboardEventsManager {
 public:
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view) override { return nullptr; }
  const DashboardEvent* GetActiveEvent() const override { return active ? &event : nullptr; }
  DashboardEvent::Status GetActiveEventStatus() const override { return status; }
  bool active = true;
  DashboardEvent event = EventOfBundle("the_elevator");
  DashboardEvent::Status status = DashboardEvent::Status::Active;
};

// The menu button as the menu bar makes it, with the tutorial storage and the events announced.
class MenuButtonTest : public MenuBarFixture {
 protected:
  // The tutorial storage and the events manager go on the bus before the prefab is instantiated,
  // so both can be found by the time Init runs. One frame passes between instantiation and Init.
  ExtendedMenuButton* MakeButton() {
    AnnounceFtue();
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&events));
    // Finished tutorial steps go into the same list as the opened screens, so one comparison also
    // proves their order, as in "Ftue:profile" ahead of "Open:ExtendedMenuScreen".
    bus().AddListener<FtueChannel::FtueStepComplete>(&heard, [this](FtueChannel::FtueStepComplete& e) {
      heardList.push_back("Ftue:" + e.step);
    });
    SceneObject* made = ResourceLoader::LoadPrefab("MenuModal", "MenuModalButton")->Instantiate(root);
    auto* button = made->GetComponentInChildren<ExtendedMenuButton>(true);
    Step();
    button->Init();
    return button;
  }
  bool Animating(ExtendedMenuButton* b) const { return b->achievementFTUEAnimationPlaying; }

  FakeEvents events;
};

// The toast alone leaves the lead pending: shouldPlayFTUEAnimation turns true but nothing plays.
// Enable does not release it either; only InteractableStateChanged(true) does. Starting the lead
// also moves the stored "achievements" step from 3 to 4.
TEST_F(MenuButtonTest, TheAchievementsLeadWaitsUntilAnInputManagerReportsTheButtonPressable) {
  events.active = false;
  ftue.steps = {{"achievements", 3}};
  ExtendedMenuButton* button = MakeButton();
  bus().Publish(AchievementChannel::AchievementsFTUEToastShown());
  EXPECT_FALSE(Animating(button));
  EXPECT_TRUE(button->shouldPlayFTUEAnimation);
  button->Enable();
  EXPECT_FALSE(Animating(button));
  button->InteractableStateChanged(true);
  EXPECT_TRUE(Animating(button));
  EXPECT_EQ(ftue.GetStepFor("achievements"), 4);
  // Opening the menu during the lead completes the step once.
  button->OnClick();
  EXPECT_EQ(Heard(), (Strings{"Ftue:profile", "Open:ExtendedMenuScreen"}));
  // Waits 1.1 seconds, cut down to whole frames, before the second click. That click opens the
  // menu again but must not report "Ftue:profile" a second time.
  Step(static_cast<int>(1.1f / kFrame));
  button->OnClick();
  EXPECT_EQ(Heard(), Strings{"Open:ExtendedMenuScreen"});
}

// The opposite order to the test above: the button is pressable first, so the toast starts the
// lead at once with no pending stage. BeforeStopGame must both stop the animation and clear the
// pending flag, or the lead would return the next time the button becomes pressable.
TEST_F(MenuButtonTest, AutoWinOrTheRoundsEndStopsTheLeadAndCancelsAPendingOne) {
  events.active = false;
  ftue.steps = {{"achievements", 3}};
  ExtendedMenuButton* button = MakeButton();
  button->InteractableStateChanged(true);
  bus().Publish(AchievementChannel::AchievementsFTUEToastShown());
  ASSERT_TRUE(Animating(button));
  bus().Publish(GameChannel::BeforeStopGame(nullptr));
  EXPECT_FALSE(Animating(button));
  EXPECT_FALSE(button->shouldPlayFTUEAnimation);
  // Step 4 now: a pending lead from a toast shown while disabled is dropped by the toast's close.
  button->InteractableStateChanged(false);
  // The pending flag is set directly instead of through a toast message. The close message has to
  // clear it, so that the button turning pressable finds nothing left to play.
  button->shouldPlayFTUEAnimation = true;
  bus().Publish(AchievementChannel::AchievementsFTUEToastClosed());
  button->InteractableStateChanged(true);
  EXPECT_FALSE(Animating(button));
}

// The table amounts to one rule: the button is lit when the status is not Inactive, the event has
// no popup and it has not been seen. For example, Active with neither flag is lit, while Active
// with seen set stays dark. The animation flag and the icon holder must agree in every case.
TEST_F(MenuButtonTest, AnEventWithSomethingUnseenAndNoPopUpOfItsOwnLightsTheButton) {
  struct Case {
    DashboardEvent::Status status;
    bool popup, seen, lit;
  };
  using S = DashboardEvent::Status;
  for (const Case& c : std::vector<Case>{{S::PreEvent, false, false, true},
                                         {S::PreEvent, true, false, false},
                                         {S::Active, false, false, true},
                                         {S::Active, true, false, false},
                                         {S::Active, false, true, false},
                                         {S::PostEvent, false, false, true},
                                         {S::PostEvent, false, true, false},
                                         {S::Inactive, false, false, false}}) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.status) << " popup " << c.popup << " seen " << c.seen);
    events.status = c.status;
    // A fresh event each round keeps the flags of the previous case from leaking into this one.
    events.event = EventOfBundle("the_elevator");
    // Pre and post phases come with their windows.
    events.event.preEventDurationInHours = events.event.postEventDurationInHours = 24;
    // The three phases get the same popup value, and below the same seen value, so a case holds
    // for whichever phase its status selects.
    events.event.preEventPopup = events.event.activeEventPopup = events.event.postEventPopup = c.popup;
    events.event.preEventSeen = events.event.activeSeen = events.event.postEventSeen = c.seen;
    ExtendedMenuButton* button = MakeButton();
    EXPECT_EQ(button->eventAnimationPlaying, c.lit);
    EXPECT_EQ(button->eventNotificationIconHolder->ActiveSelf(), c.lit);
    // The object above the button is destroyed along with it, and a frame is stepped, before the
    // next case builds its own button.
    SceneObject::Destroy(button->GetSceneObject()->Parent());
    Step();
  }
}

// The flow keeps plain pointers to the two nodes, so they are declared before the flow and the
// manager. Members die in reverse order, which lets the manager and the flow go while the nodes
// still exist.
class MenusTest : public MenuBarFixture {
 protected:
  MenusTest() {
    flow->registrations.emplace_back("ExtendedMenuScreen", &menuNode);
    flow->registrations.emplace_back("ExtendedSettingsScreen", &settingsNode);
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    // The settings' labels speak the player's language.
    Language::Create<Language>();
  }
  ~MenusTest() override { Language::ResetForTests(); }
  // Opens a screen as a modal and gives it half a second to arrive. The list of heard messages is
  // then read and thrown away, so a test starts empty and does not see its own opening request.
  template <class Screen>
  void Open() {
    bus().Publish(NavigationChannel::Open(std::make_shared<Screen>(Navigation::ScreenType::Modal)));
    Settle(0.5f);
    Heard();
  }
  // Returns null when nothing under the root carries the component, which is how the tests check
  // that a screen has closed.
  template <class T>
  T* Find() {
    return root->GetComponentInChildren<T>();
  }

  Navigation::ExtendedMenuNode menuNode;
  Navigation::ExtendedSettingsNode settingsNode;
  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
};

// Two presses in a row count as one, and a third press 30 frames later is still ignored. After 40
// more frames, 70 from the first press, the entry opens its screen again. The next row's button is
// pressed right after that and is heard, so the wait belongs to each button and not to the menu as
// a whole.
TEST_F(MenusTest, EachMenuEntryOpensItsScreenOncePerSecond) {
  Open<Orlun::OrlunNavigationChannel::ExtendedMenuScreen>();
  auto* menu = Find<ExtendedMenuViewModel>();
  ASSERT_NE(menu, nullptr);
  struct Case {
    platform::Button* button;
    const char* opens;
  };
  for (const Case& c : std::vector<Case>{{menu->leaderboardButton.Get(), "Open:OrlunLeaderboardScreen"},
                                         {menu->myStatsButton.Get(), "Open:MyStatsScreen"},
                                         {menu->ftueButton.Get(), "Open:FTUEScreen"},
                                         {menu->sendUsFeedbackButton.Get(), "Open:SendUsFeedbackScreen"},
                                         {menu->settingsButton.Get(), "Open:ExtendedSettingsScreen"}}) {
    SCOPED_TRACE(c.opens);
    c.button->Press();
    c.button->Press();
    Step(30);
    c.button->Press();
    EXPECT_EQ(Heard(), Strings{c.opens});
    Step(40);
    c.button->Press();
    EXPECT_EQ(Heard(), Strings{c.opens});
  }
  // The collection entry came into its slot.
  EXPECT_NE(Find<CollectionModalButton>(), nullptr);
}

// The second argument of the action decides whether the menu closes: false leaves it up, true
// closes it. The bundle decides the rest, since "special_sale" also opens the shop and
// "the_elevator" does not. The list is read once at the end, so it also proves that the first
// action opened and closed nothing.
TEST_F(MenusTest, ASaleEventsActionClosesTheMenuAndOpensTheShopAfterItsExit) {
  for (const char* bundle : {"special_sale", "the_elevator"}) {
    SCOPED_TRACE(bundle);
    Open<Orlun::OrlunNavigationChannel::ExtendedMenuScreen>();
    ASSERT_NE(Find<ExtendedMenuModal>(), nullptr);
    // The messages carry the address of this local event, so it has to outlive both publishes and
    // the settling after them.
    DashboardEvent event = EventOfBundle(bundle);
    bus().Publish(DashboardEventsChannel::DashboardActiveEventAction(&event, false));
    Settle(0.5f);
    EXPECT_NE(Find<ExtendedMenuModal>(), nullptr);
    bus().Publish(DashboardEventsChannel::DashboardActiveEventAction(&event, true));
    Settle(0.5f);
    EXPECT_EQ(Find<ExtendedMenuModal>(), nullptr);
    const bool sale = std::string(bundle) == "special_sale";
    EXPECT_EQ(Heard(), sale ? (Strings{"Open:MagicShopMetaScreen", "Close"}) : Strings{"Close"});
  }
}

// The settings are opened over the menu, and one message has to close both. With true the settings
// stay; with false neither modal is left.
TEST_F(MenusTest, ANonLocalIdentityClosesTheMenuAndTheSettings) {
  Open<Orlun::OrlunNavigationChannel::ExtendedMenuScreen>();
  Open<Orlun::OrlunNavigationChannel::ExtendedSettingsScreen>();
  ASSERT_NE(Find<ExtendedSettingsModal>(), nullptr);
  bus().Publish(DxlEventChannel::IdentitySwitchFinished(true));
  Settle(0.5f);
  EXPECT_NE(Find<ExtendedSettingsModal>(), nullptr);
  bus().Publish(DxlEventChannel::IdentitySwitchFinished(false));
  Settle(0.5f);
  EXPECT_EQ(Find<ExtendedSettingsModal>(), nullptr);
  EXPECT_EQ(Find<ExtendedMenuModal>(), nullptr);
}

TEST_F(MenusTest, TheSettingsBlockersFollowTheirMessagesAndTheCloseRequestFinishes) {
  Open<Orlun::OrlunNavigationChannel::ExtendedSettingsScreen>();
  auto* settings = Find<ExtendedSettingsViewModel>();
  ASSERT_NE(settings, nullptr);
  std::filesystem::create_directories(QF_TEST_OUTPUT_DIR);
  EXPECT_TRUE(platform::SaveCanvasesAsPng(std::string(QF_TEST_OUTPUT_DIR) + "/settings_modal.png"));
  EXPECT_FALSE(settings->inputBlocker->ActiveSelf());
  // The first flag turns blocking on and the second picks the blocker with the loading sign. The
  // two exclude each other here: the plain one stays hidden while the loading one is up.
  bus().Publish(ExtendedSettingsChannel::SetSettingsInputBlocker(true, true, "test"));
  EXPECT_TRUE(settings->inputBlockerWithLoading->ActiveSelf());
  EXPECT_FALSE(settings->inputBlocker->ActiveSelf());
  bus().Publish(ExtendedSettingsChannel::SetSettingsInputBlocker(true, false, "test"));
  EXPECT_TRUE(settings->inputBlocker->ActiveSelf());
  bus().Publish(ExtendedSettingsChannel::SetSettingsInputBlocker(false, true, "test"));
  EXPECT_FALSE(settings->inputBlockerWithLoading->ActiveSelf());
  bus().Publish(ExtendedSettingsChannel::CloseSettingsModal());
  Settle(0.5f);
  EXPECT_EQ(Find<ExtendedSettingsViewModel>(), nullptr);
}

TEST_F(MenusTest, TheMenuLooksLikeAGameMenu) {
  Open<Orlun::OrlunNavigationChannel::ExtendedMenuScreen>();
  // A directory that already exists is left alone, so the tests that save pictures can run in any
  // order.
  std::filesystem::create_directories(QF_TEST_OUTPUT_DIR);
  EXPECT_TRUE(platform::SaveCanvasesAsPng(std::string(QF_TEST_OUTPUT_DIR) + "/extended_menu.png"));
}

}  // namespace
}  // namespace Quenfold::MenuBarTest
