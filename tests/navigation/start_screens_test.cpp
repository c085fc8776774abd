/*
 * Runs the start-up splash, the quit menu, the application root and the manager starter, and
 * checks what they publish. Control goes in as Open events on the bus or as direct calls on a node
 * or view model. Frames are advanced by hand, and results are read back from recorded events, logs
 * and the nodes' modals. The splash fixture builds on the menu fixture and adds the sticky notices
 * with which modules ask the splash to wait. Registrations and queues that a test adds must be in
 * the flow before the manager is started, since Setup takes the registrations from it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/modules/qf_module_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "navigation/core/modal.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/screen_type.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/application_root_node.h"
#include "navigation/flows/manager_starter.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "navigation/quit_screen_channel.h"
#include "navigation/screens/quit_menu_node.h"
#include "navigation/screens/quit_menu_vm.h"
#include "navigation/screens/screen_templates.h"
#include "navigation/screens/splash_funny_text.h"
#include "navigation/screens/splash_screen_loader_channel.h"
#include "navigation/screens/splash_screen_loader_modal.h"
#include "navigation/screens/splash_screen_loader_node.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "tournaments/navigation_channel_tournament.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold::Testing {
namespace {

using RAVazuruzud::QFNavigationChannel;
using Navigation::ScreenType;
using Strings = std::vector<std::string>;

// A flow of the real screens of the start-up and quit menus, with the root's start meta-screen
// queue set by the test.
class StartScreensTest : public NavigationTest {
 public:
  StartScreensTest() {
    ScreenTemplates::Register(*bundle);
    BuildNavigationScene();
    // The flow holds plain pointers to the fixture's own nodes. The null entry is a meta-screen
    // without a node: it opens nothing itself and stands for the queue a test puts under the same
    // name in flow->screens.
    flow->registrations = {{"ApplicationRoot", &root},
                           {"ApplicationStartMetaScreen", nullptr},
                           {"SplashScreenLoaderScreen", &splash},
                           {"QuitMenuScreen", &quitMenu}};
    bus().AddListener<NavigationChannel::AutoOpen>(&owner, [this](NavigationChannel::AutoOpen& e) {
      opened.push_back(e.screen->name());
    });
  }

  // Kept out of the constructor so that a test can still change the flow or publish sticky notices
  // before Setup runs.
  void StartManager() {
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
  }
  // Null while the splash has no modal view, so a test asserts on the result before it uses it.
  // The component is searched for afresh at each call, which keeps the answer right after the
  // modal has closed.
  SplashScreenLoaderModal* Splash() const {
    return splash.modalView() ? splash.modalView()->myContentGO->GetComponentInChildren<SplashScreenLoaderModal>() : nullptr;
  }
  QuitMenuVM* Menu() const {
    return quitMenu.modalView() ? quitMenu.modalView()->myContentGO->GetComponentInChildren<QuitMenuVM>() : nullptr;
  }
  // Turns seconds into whole frames at 60 a second. The added half rounds to the nearest frame, so
  // a product that lands just under a whole number does not lose a frame in the cast: 0.3 s gives
  // 18 frames and 0.5 s gives 30.
  void Wait(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  // The nodes are declared before the flow and the manager. Members are destroyed in reverse
  // order, so the manager goes first and the nodes it was given pointers to are still alive at
  // that point.
  Navigation::ApplicationRootNode root;
  SplashScreenLoaderNode splash;
  QuitMenuNode quitMenu;
  std::shared_ptr<TestFlow> flow = std::make_shared<TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
  ListenerOwner owner;
  Strings opened;
};

TEST_F(StartScreensTest, TheQuitChoicePublishesBeforeTheExitAndQuitsOnlyAfterIt) {
  std::vector<bool> closed;
  bus().AddListener<QuitScreenChannel::QuitAppMenuClosed>(&owner, [&](QuitScreenChannel::QuitAppMenuClosed& e) {
    closed.push_back(e.exitingApp);
  });
  StartManager();
  bus().Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::QuitMenuScreen>()));
  ASSERT_NE(Menu(), nullptr);
  // Pressed in the frame of the opening, while the entrance still plays, so this press must leave
  // no trace. The same call after 18 frames is the one that counts.
  Menu()->ExitApp();
  EXPECT_TRUE(closed.empty()) << "presses before the menu has come in are ignored";
  Wait(0.3f);
  Menu()->ExitApp();
  // Finish comes right on top of the accepted press. The exact comparison below shows that the two
  // together publish one close notice, with the exit flag set, and that Finish does not add a
  // second one for staying.
  Menu()->Finish();
  EXPECT_EQ(closed, std::vector<bool>{true});
  EXPECT_FALSE(platform::Application::QuitRequested()) << "the menu plays its exit first";
  Wait(0.3f);
  EXPECT_TRUE(platform::Application::QuitRequested());
}

TEST_F(StartScreensTest, EveryWayOfStayingNeverQuits) {
  enum class Way { StayButton, Overlay, BackKey };
  for (Way way : {Way::StayButton, Way::Overlay, Way::BackKey}) {
    SCOPED_TRACE(static_cast<int>(way));
    std::vector<bool> closed;
    // Declared after the vector that its listener writes to, so the owner is destroyed first at
    // the end of each round. Every round has its own pair, and a notice from one way of closing
    // cannot be counted for the next.
    ListenerOwner listener;
    bus().AddListener<QuitScreenChannel::QuitAppMenuClosed>(&listener, [&](QuitScreenChannel::QuitAppMenuClosed& e) {
      closed.push_back(e.exitingApp);
    });
    // The manager is started in the first round and kept. Later rounds open the same quit node
    // again, so they also check that a menu closed by staying can be reopened.
    if (manager == nullptr) StartManager();
    bus().Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::QuitMenuScreen>()));
    Wait(0.3f);
    ASSERT_NE(Menu(), nullptr);
    Modals::Modal* modal = quitMenu.modalView()->GetModel();
    switch (way) {
      // Relies on the stay button being first in the menu's button list; a new button placed
      // before it would change what this case presses.
      case Way::StayButton: Menu()->buttons.front()->Press(); break;
      // The overlay click and the back key are published on the modal's own bus, not on the
      // application bus that carries the navigation events.
      case Way::Overlay: modal->myBus().Publish(Events::ModalChannel::AtModalClickOverlay()); break;
      case Way::BackKey: modal->myBus().Publish(Events::ModalChannel::AtModalTouchClose(true)); break;
    }
    Wait(0.5f);
    EXPECT_EQ(closed, std::vector<bool>{false});
    EXPECT_EQ(quitMenu.modal(), nullptr) << "the menu closed";
    EXPECT_FALSE(platform::Application::QuitRequested());
    Wait(3.0f);
  }
}

TEST_F(StartScreensTest, TheRootOpensTheStartQueueAndTracksTheFirstOpenOnce) {
  int firstOpens = 0;
  // With 0 stored the root takes this as the first run, publishes the tracking event and writes 1.
  // The stored 1 is what later openings find.
  QFPlayerPrefs::SetPref(Navigation::ApplicationRootNode::kFirstAppKey, 0);  // a first run
  bus().AddListener<NavigationChannelTournament::FirstAppOpenTracking>(&owner, [&](auto&) { ++firstOpens; });
  flow->screens["ApplicationStartMetaScreen"] = {std::make_shared<QFNavigationChannel::SplashScreenLoaderScreen>()};
  StartManager();
  bus().Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::ApplicationRoot>()));
  EXPECT_EQ(firstOpens, 1);
  EXPECT_EQ(QFPlayerPrefs::GetPref(Navigation::ApplicationRootNode::kFirstAppKey, 0), 1);
  root.Resume({});
  EXPECT_EQ(firstOpens, 1) << "a resume never tracks again";
  // Looks at the first entry alone, because more announcements can follow it. The splash is opened
  // by the root while the root itself is still opening, so its announcement comes ahead of the
  // root's own.
  EXPECT_EQ(opened.front(), "SplashScreenLoaderScreen");
}

TEST_F(StartScreensTest, ARootResumeWithAScreenOpensThatScreen) {
  StartManager();
  std::vector<std::string> requests;
  // Listens to Open, the request, and not to AutoOpen, the announcement, because the test is about
  // what the root asks for.
  bus().AddListener<NavigationChannel::Open>(&owner, [&](NavigationChannel::Open& e) { requests.push_back(e.screen->name()); });
  root.Resume(std::shared_ptr<QFScreen>(std::make_shared<QFNavigationChannel::QuitMenuScreen>()));
  // An argument that is no screen is not an error: the root falls back to asking for
  // ApplicationStartMetaScreen, which is the second name expected below.
  root.Resume(std::string("not a screen"));
  EXPECT_EQ(requests, (Strings{"QuitMenuScreen", "ApplicationStartMetaScreen"}));
}

TEST(ManagerStarter, StartsOnTheScreenOfEachValue) {
  using Navigation::MainScreen;
  struct Row {
    MainScreen value;
    const char* screen;
    ScreenType layer;
  };
  const Row rows[] = {
      {MainScreen::Tournament, "ApplicationRoot", ScreenType::Screen},
      {MainScreen::ZeroMagicShopModal, "MagicShopMetaScreen", ScreenType::Screen},
      {MainScreen::TournamentCooldownModal, "TournamentCooldownScreen", ScreenType::Screen},
      {MainScreen::TournamentWinModal, "TournamentWinScreen", ScreenType::Modal},
      {MainScreen::GameResultsModal, "GameResultsScreen", ScreenType::Modal},
      {MainScreen::FacebookExampleModal, "FacebookExampleScreen", ScreenType::Modal},
      {MainScreen::TournamentNoTree, "TournamentNoTreeMetaScreen", ScreenType::Screen},
      {MainScreen::PracticeGame, "PracticeGameScreen", ScreenType::Screen},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.screen);
    std::shared_ptr<QFScreen> screen = Navigation::ManagerStarter::FirstScreenFor(row.value);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->name(), row.screen);
    EXPECT_EQ(screen->screenType, row.layer);
  }
  // A value outside the table gives null, not some default screen, so a caller has to check the
  // result.
  EXPECT_EQ(Navigation::ManagerStarter::FirstScreenFor(static_cast<MainScreen>(8)), nullptr);
}

TEST_F(StartScreensTest, TheCooldownStartPublishesTheTimeBeforeItsScreenAndKeepsTheValue) {
  Strings events;
  bus().AddListener<TournamentChannel::SetCooldownStartTime>(&owner, [&](TournamentChannel::SetCooldownStartTime& e) {
    events.push_back("time " + std::to_string(e.timestamp));
  });
  bus().AddListener<NavigationChannel::Open>(&owner, [&](NavigationChannel::Open& e) { events.push_back(e.screen->name()); });
  // The configuration can also name a start screen. The test depends on -1 here, with which the
  // component's own screenToStart is used.
  ASSERT_EQ(ConfigManager::ConfigMain().Default_screen_to_start(), -1) << "the scene's value decides";
  auto* starter = services->AddComponent<Navigation::ManagerStarter>();
  // Lets the component have its first frame before the value is set. The event list is compared
  // whole at the end, so anything published during this frame would show up as an extra entry.
  Step();
  starter->screenToStart = Navigation::MainScreen::TournamentCooldownModal;
  starter->StartNavigation();
  EXPECT_EQ(starter->screenToStart, Navigation::MainScreen::TournamentCooldownModal);
  EXPECT_EQ(events, (Strings{"time " + std::to_string(kDefaultUnixTime), "TournamentCooldownScreen"}));
}

// The splash: preload of the registered nodes' lists, waits for modules, progress and texts.
class SplashTest : public StartScreensTest {
 public:
  void OpenSplash() {
    StartManager();
    bus().Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::SplashScreenLoaderScreen>()));
    // Added after the splash has been opened. A finish published during the opening itself would
    // be missed, which is acceptable because the splash needs at least a frame before it finishes.
    bus().AddListener<SplashScreenLoaderChannel::SplashScreenLoaderFinished>(
        &owner, [this](SplashScreenLoaderChannel::SplashScreenLoaderFinished& e) { finishedAfter.push_back(e.loadingTime); });
  }
  // Hides the base class's Wait(float), so the splash tests count frames with Step. The notices
  // are sticky: a module can publish them before any splash exists, and the splash still takes
  // them into account when it opens.
  void Wait(const char* name) { bus().Publish(std::make_shared<StickyChannel::SplashWaitForLoad>(name)); }
  void Done(const char* name) { bus().Publish(std::make_shared<StickyChannel::SplashFinishedLoading>(name)); }

  std::vector<float> finishedAfter;
};

TEST_F(SplashTest, WithNothingToLoadItFinishesAfterItsFirstFrameAndClosesOnce) {
  OpenSplash();
  ASSERT_NE(Splash(), nullptr);
  EXPECT_TRUE(finishedAfter.empty());
  Step(2);
  EXPECT_EQ(finishedAfter.size(), 1u);
  Step(30);
  EXPECT_EQ(splash.modal(), nullptr) << "the splash screen closed";
  // The node keeps this flag after its modal has gone, and the splash is refused from then on even
  // though nothing of it is on the screen.
  EXPECT_TRUE(splash.shown);
  EXPECT_FALSE(splash.IsValid({})) << "a second opening is refused";
}

TEST_F(SplashTest, ModulesThatFinishEarlyLetThePreloadEnd) {
  Wait("a");
  Wait("b");
  Done("a");
  Done("b");
  OpenSplash();
  Step(2);
  EXPECT_TRUE(logs.Contains("Modules loaded too early, let splash do its thing!"));
  EXPECT_EQ(finishedAfter.size(), 1u);
}

TEST_F(SplashTest, AModuleFinishingAfterThePreloadFinishesTheSplash) {
  Wait("slow");
  OpenSplash();
  Step(10);
  EXPECT_TRUE(finishedAfter.empty());
  // No Step follows. The preload ended during the ten frames before, so the last missing module
  // completes the splash within this very call.
  Done("slow");
  EXPECT_EQ(finishedAfter.size(), 1u);
  EXPECT_TRUE(logs.Contains("All modules finished loading SplashFinishedLoading"));
}

TEST_F(SplashTest, APreloadWithABadEntryGoesOnAndPoolsTheRest) {
  class Lists : public RecordingNode {
   public:
    using RecordingNode::RecordingNode;
    std::optional<NodeResources> GetResourcePaths() override {
      auto at = [](const char* feature, const char* resource) {
        return FeatureSkinElementSlugs(feature, resource, std::nullopt);
      };
      // Each entry takes another path through the preload: an absent feature, an absent template
      // of a present feature, a usable template pooled twice, then an optional and a required
      // resource. The bad ones come first, so the later ones are reached only if a failure does
      // not end the walk over the list.
      return NodeResources({ResourceOptions(at("NoSuchFeature", "x"), ResourceType::Pooled, 1),
                            ResourceOptions(at("QuitScreen", "NoSuchTemplate"), ResourceType::Pooled, 1),
                            ResourceOptions(at("QuitScreen", "QuitMenuModal"), ResourceType::Pooled, 2, false),
                            ResourceOptions(at("QuitScreen", "Optional"), ResourceType::Optional, 1),
                            ResourceOptions(at("QuitScreen", "Missing"), ResourceType::Required, 1)});
    }
  } lists{"lists", journal};
  // Has to be added before OpenSplash, which starts the manager; a registration made later would
  // not be part of the Setup that the preload depends on.
  flow->registrations.emplace_back("ListsScreen", &lists);
  OpenSplash();
  Step(5);
  EXPECT_EQ(finishedAfter.size(), 1u) << "the bad entry did not stop the splash";
  // A feature this build lacks is only noted; a fault in one it has is an error.
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "NoSuchFeature"));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "its feature is not in this build"));
  EXPECT_FALSE(logs.Contains(platform::LogLevel::Error, "NoSuchFeature"));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "NoSuchTemplate"));
  ASSERT_NE(Splash(), nullptr);
  ASSERT_NE(Splash()->ProgressBar(), nullptr);
  // The splash is still up after five frames, so its bar can be read. The range is wide because
  // the preload fills just a part of the bar and the exact value depends on the entries.
  EXPECT_LE(Splash()->ProgressBar()->Value(), 0.8f);
  EXPECT_GE(Splash()->ProgressBar()->Value(), 0.2f);
}

TEST(SplashFunnyText, TwoTextsInARowNeverShareANumber) {
  int last = SplashFunnyText::NextNumber();
  // The numbers are drawn at random or in some order of the class's own, so the rule is checked
  // over 200 draws: each lies from 1 to funnyCount and differs from the one before it.
  for (int i = 0; i < 200; ++i) {
    const int next = SplashFunnyText::NextNumber();
    ASSERT_NE(next, last);
    ASSERT_GE(next, 1);
    ASSERT_LE(next, SplashFunnyText::funnyCount);
    last = next;
  }
  // A search that may start at position 0 alone returns 0 exactly when the key begins with this
  // prefix. The null argument shows that a key is chosen even without a text to write it into.
  EXPECT_EQ(SplashFunnyText::ShowNext(nullptr).rfind("FUNNY_SPLASH_", 0), 0u);
}

TEST(SplashModuleLoader, ModuleProgressMapsOntoItsPartOfTheBar) {
  SplashScreenModuleLoader loader;
  // Progress from 0 to 100 is spread evenly over 0.25 to 0.52 of the bar: 50 gives 0.25 + 0.5 *
  // 0.27 = 0.385. The 150 below is held at 100 and gives 0.52, so a module that reports too much
  // cannot push the bar past its part.
  EXPECT_FLOAT_EQ(loader.BarValueFor(50), 0.385f);
  EXPECT_FLOAT_EQ(loader.BarValueFor(0), 0.25f);
  EXPECT_FLOAT_EQ(loader.BarValueFor(150), 0.52f);
}

}  // namespace
}  // namespace Quenfold::Testing
