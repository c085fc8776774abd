/*
 * Drives the main menu, its settings modals and their buttons through a navigation manager and the
 * event bus, then checks which requests the bus carried and which nodes stayed attached. The main
 * menu tests use a test flow whose other screens refuse to open, so a journal of requests stands
 * in for real screens, while a parameterised suite runs the same menu inside the two tournament
 * screen flows. Time advances only through Step, counted in frames at sixty to the second, so
 * animations, throttles and refreshes must be stepped past before a check. The bus outlives a
 * single test, so listeners and sticky messages that point into a test or fixture are taken off
 * again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/ishop_manager.h"
#include "economy/packages/catalogs.h"
#include "economy/packages/currency_assets.h"
#include "economy/packages/packages.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/extended_settings_channel.h"
#include "navigation/flows/imanager_starter.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/menu_channel.h"
#include "navigation/menus/main_menu_view_model.h"
#include "navigation/menus/menu_buttons.h"
#include "navigation/menus/menu_nodes.h"
#include "navigation/menus/menu_templates.h"
#include "navigation/menus/settings_menu_view_model.h"
#include "navigation/navigation_fixture.h"
#include "navigation/nodes/extended_menu_nodes.h"
#include "navigation/nodes/menu_feature_nodes.h"
#include "navigation/screens/extended_settings_modal.h"
#include "navigation/tournament/qf_screen_flow.h"
#include "navigation/tournament/sdr1_screen_flow.h"
#include "platform/render/screen.h"
#include "platform/scene/templates.h"
#include "platform/input/execute_events.h"
#include "platform/input/pointer_event_data.h"
#include "platform/maths/rect.h"
#include "core/base/game_object_helper.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "quests/manager/quest_manager.h"
#include "quests/manager/quest_qf_module.h"
#include "support/fake_ftue_storage.h"
#include "support/test_module_manager.h"
#include "tournaments/tournament_channel.h"
#include "ui/toggles/draggable_toggle.h"
#include "ui/widgets/user_profile_settings.h"
#include "ui/widgets/user_profile_settings_channel.h"

namespace Quenfold::Testing {
namespace {

using RAVazuruzud::MainMenuNode;
using RAVazuruzud::MainMenuViewModel;
using QuestProvider = StickyChannel::ProviderRequestAsync<QuestManager>;
using FtueProvider = StickyChannel::ProviderRequestAsync<IFtueStorage>;
using ShopProvider = StickyChannel::ProviderRequestAsync<RAVazuruzud::IShopManager>;

// A tap as the player's own: every click handler of the object hears it.
void Tap(SceneObject* object) {
  platform::PointerEventData data;
  platform::ExecuteEvents::Execute<platform::IPointerClickHandler>(
      object, [&data](platform::IPointerClickHandler& handler) { handler.OnPointerClick(data); });
}

// Tutorial storage that starts out unfinished. Only the key "main" follows the flag; another key
// stays unfinished even when the flag is set.
class FinishedFtue : public FakeFtueStorage {
 public:
  bool HasFinished(std::string_view key) const override { return finished && key == "main"; }
  bool finished = false;
};

// Exists to be announced on the bus: it has no last opened shop and answers the other shop
// questions with the default shop.
class OneShopManager : public RAVazuruzud::IShopManager {
 public:
  std::shared_ptr<QFIAP::ShopModel> GetLastOpenedShop() override { return nullptr; }
  QFIAP::ShopType GetValidShopToOpen() override { return QFIAP::ShopType::defaultShop(); }
  bool CanOpenConvertShopDuringRound() override { return false; }
  QFIAP::ShopType GetShopForType(QFIAP::ShopType::Type) override { return QFIAP::ShopType::defaultShop(); }
};

// The Sedrin settings' screen, as its node shows it.
class SettingsMenuNode : public Navigation::Node {
 public:
  bool IsValid(const std::any&) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any&) override {
    AttachModalWithCallback(GetResourceSlug("SettingsModal"), screen);
  }
  // Empty because Attach keeps nothing in this class that would have to be undone.
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  std::string GetFeatureSlug() override { return "SettingsMenu"; }
};

// A root that is the scene's starter, as the variants' starters are.
class TestStarter : public platform::Component, public Navigation::IManagerStarter {
 public:
  // Does nothing on purpose: the tests publish the first Open request themselves, so they decide
  // when the menu appears.
  void StartNavigation() override {}
  platform::SceneObject* GetGameObject() override { return GetSceneObject(); }
};

TEST(MenuChannels, SettingsMessagesNeverReachMenuListeners) {
  // The bus is a single shared instance, so listeners left by an earlier test would otherwise be
  // counted here.
  EventBus::ResetForTests();
  IEventBus& bus = EventBus::Instance();
  int heard = 0;
  int settingsHeard = 0;
  // Only the address matters: it is the key all six listeners share, so one RemoveAllListeners
  // call drops them together.
  const int owner = 0;
  bus.AddListener<MenuChannel::SetMenuInputBlocker>(&owner, [&](auto&) { ++heard; });
  bus.AddListener<MenuChannel::MenuInputBlockerClicked>(&owner, [&](auto&) { ++heard; });
  bus.AddListener<MenuChannel::CloseMenuModal>(&owner, [&](auto&) { ++heard; });
  bus.AddListener<ExtendedSettingsChannel::SetSettingsInputBlocker>(&owner, [&](auto&) { ++settingsHeard; });
  bus.AddListener<ExtendedSettingsChannel::SettingsInputBlockerClicked>(&owner, [&](auto&) { ++settingsHeard; });
  bus.AddListener<ExtendedSettingsChannel::CloseSettingsModal>(&owner, [&](auto&) { ++settingsHeard; });

  // Kept in a variable, unlike the two messages after it, because its channel and sender names are
  // read after publishing.
  ExtendedSettingsChannel::SetSettingsInputBlocker blocker(true, false, "dropdown");
  bus.Publish(blocker);
  bus.Publish(ExtendedSettingsChannel::SettingsInputBlockerClicked());
  bus.Publish(ExtendedSettingsChannel::CloseSettingsModal());
  // Delivery goes by the exact message type. The three settings messages derive from menu
  // messages, yet a listener for the base type must hear none of them.
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(settingsHeard, 3);
  // They are menu messages by descent, and say so.
  EXPECT_EQ(blocker.channelName, "MenuChannel");
  EXPECT_EQ(ExtendedSettingsChannel().channelName, "ExtendedSetingsChannel");
  EXPECT_EQ(blocker.senderName, "dropdown");
  EXPECT_TRUE(MenuChannel::SetMenuInputBlocker(false, true).senderName.empty());

  bus.Publish(MenuChannel::SetMenuInputBlocker(true, true, "shop"));
  bus.Publish(MenuChannel::CloseMenuModal());
  // The same separation the other way round: two menu messages raise the first counter from 0 to 2
  // and leave the settings counter at 3.
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(settingsHeard, 3);
  // The listeners hold references to this function's counters, so they must go before it returns.
  bus.RemoveAllListeners(&owner);
}

// The main menu opened through the manager, the node and the slot manager, with the menu's real
// templates.
class MainMenuTest : public NavigationTest {
 public:
  MainMenuTest() {
    BuildNavigationScene();
    root->AddComponent<TestStarter>();
    MenuTemplates::Register(*bundle);
    flow = std::make_shared<TestFlow>();
    for (const char* name : {"QuitMenuScreen", "QuestsV2Screen", "MagicShopMetaScreen", "SendUsFeedbackScreen",
                             "AfterMenuLeaderboardMetaScreen"}) {
      // They refuse to open, so the menu stays on top; the requests are what the test reads.
      others.push_back(std::make_unique<RecordingNode>(name, journal, false));
      // The flow takes plain pointers, so the vector keeps ownership. Holding the nodes by
      // unique_ptr also keeps their addresses fixed while the vector grows.
      flow->registrations.emplace_back(name, others.back().get());
    }
    flow->registrations.emplace_back("MainMenuScreen", &menuNode);
    flow->registrations.emplace_back("SettingsScreen", &settingsNode);
    // The counter's address doubles as the listener key for this and the next two subscriptions,
    // which is how the destructor removes them all with one call.
    bus().AddListener<TournamentChannel::TournamentOriginChanged>(&plays, [this](auto& e) {
      if (e.origin == TournamentStartOrigin::MainMenu) ++plays;
    });
    bus().AddListener<NavigationChannel::Continue>(&plays, [this](NavigationChannel::Continue& e) {
      // Journal lines are a prefix plus the screen's name, such as
      // "Continue:AfterMenuLeaderboardMetaScreen". Opened and JournalOf rely on those prefixes.
      journal->push_back("Continue:" + e.screen->name());
    });
    bus().AddListener<NavigationChannel::Open>(&plays, [this](NavigationChannel::Open& e) {
      journal->push_back("Open:" + e.screen->name());
    });
  }
  ~MainMenuTest() override { bus().RemoveAllListeners(&plays); }

  // The quest module has to be added before the manager is set up and the menu opens, so that the
  // menu can find it while attaching. Until this runs, the manager is null and a published message
  // meets no navigation.
  void Open(bool withQuests = false) {
    if (withQuests) modules.Add(&quests);
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    bus().Publish(NavigationChannel::Open(std::make_shared<RAVazuruzud::QFNavigationChannel::MainMenuScreen>()));
  }
  // Null while no menu is in the scene, which one test uses to show that the menu never opened.
  MainMenuViewModel* Menu() const { return root->GetComponentInChildren<MainMenuViewModel>(); }
  // Looks only at objects carrying an Insertable, so it finds what was put into the menu's slots
  // and not the menu's own fixed children. Null means nothing of that name was inserted.
  SceneObject* Find(const char* name) const {
    for (auto* insertable : root->GetComponentsInChildren<Insertable>()) {
      if (insertable->GetSceneObject()->Name() == name) return insertable->GetSceneObject();
    }
    return nullptr;
  }
  // Counts requests, not screens that really opened: a node that refuses still leaves its line.
  // The whole line must match, so a longer screen name sharing the same start is not counted.
  int Opened(const std::string& screen) const {
    int n = 0;
    for (const std::string& line : *journal) n += line == "Open:" + screen ? 1 : 0;
    return n;
  }
  // What the modal relays for its close button (false) or the back key (true).
  void SendClose(bool back) {
    // Calls the view model directly, so the tests can tell the two kinds of close apart without
    // pressing a real close button or key.
    Events::ModalChannel::AtModalTouchClose close(back);
    Menu()->AtModalClickClose(close);
  }

  TestModuleManager modules;
  QuestQFModule quests;
  MainMenuNode menuNode;
  SettingsMenuNode settingsNode;
  std::vector<std::unique_ptr<RecordingNode>> others;
  std::shared_ptr<TestFlow> flow;
  // Declared after the nodes and the flow, so it is destroyed before the objects it navigates
  // between.
  std::unique_ptr<Navigation::Manager> manager;
  int plays = 0;
};

// One build holds the Orlun game's settings and the head-to-head game's, under one feature and
// resource name: each node gets its own game's modal.
TEST_F(MainMenuTest, EachGamesSettingsNodeFindsItsOwnModal) {
  using Navigation::ExtendedSettingsNode;
  using Navigation::SettingsMenuNode;
  // The using declarations above hide this file's own SettingsMenuNode, so these constants come
  // from the navigation node. Slug and resource are the same for both games, which leaves the skin
  // as the only part of the path that differs.
  auto made = [](const char* skin) {
    return platform::TemplateRegistry::Instantiate(
        std::string(SettingsMenuNode::kFeatureSlug) + "/" + skin + "/" + SettingsMenuNode::kModalResource, nullptr);
  };
  platform::SceneObject* orlun = made(ExtendedSettingsNode::kSkin);
  platform::SceneObject* sedrin = made(SettingsMenuNode::kSkin);
  ASSERT_NE(orlun, nullptr);
  ASSERT_NE(sedrin, nullptr);
  // Each modal is checked for its own view model and for the absence of the other's, so one
  // template replacing the other would fail here even though both paths still resolve.
  EXPECT_NE(orlun->GetComponentInChildren<ExtendedSettingsModal>(true), nullptr);
  EXPECT_EQ(orlun->GetComponentInChildren<SDR1::SettingsMenuViewModel>(true), nullptr);
  EXPECT_NE(sedrin->GetComponentInChildren<SDR1::SettingsMenuViewModel>(true), nullptr);
  EXPECT_EQ(sedrin->GetComponentInChildren<ExtendedSettingsModal>(true), nullptr);
}

TEST_F(MainMenuTest, ButtonsWakeOnlyOnceTheMenuHasComeIn) {
  // No frame is stepped after this, so the checks below see the menu while it is still coming in.
  Open();
  MainMenuViewModel* menu = Menu();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->playButton.Get(), nullptr);
  ASSERT_NE(menu->leaderboardButton.Get(), nullptr);
  ASSERT_NE(menu->extrasButton.Get(), nullptr) << "the extras button went into its slot";
  // The slot is the parent of what was inserted into it, so the parent's name shows that the
  // button landed in the right slot.
  EXPECT_EQ(menu->extrasButton->GetSceneObject()->Parent()->Name(), "extras_button");
  for (platform::Button* button : {menu->playButton.Get(), menu->leaderboardButton.Get(), menu->extrasButton.Get()}) {
    EXPECT_FALSE(button->Interactable()) << button->GetSceneObject()->Name();
    // The tap reaches the click handlers directly, so it is the sleeping button itself that must
    // ignore it. The two zero counts below depend on that.
    Tap(button->GetSceneObject());
  }
  EXPECT_EQ(plays, 0);
  EXPECT_EQ(Opened("MagicShopMetaScreen"), 0);
  EXPECT_EQ(Find("QuestsV2Btn"), nullptr) << "no quest module, no quests button";
  EXPECT_NE(Find("SettingsButton"), nullptr);

  // 90 frames make 1.5 seconds, enough for the menu's entrance to end and wake the buttons.
  Step(90);
  for (platform::Button* button : {menu->playButton.Get(), menu->leaderboardButton.Get(), menu->extrasButton.Get()}) {
    EXPECT_TRUE(button->Interactable()) << button->GetSceneObject()->Name();
  }
  Tap(menu->playButton->GetSceneObject());
  EXPECT_EQ(plays, 1);
  Step(60);
  // Play only closes the menu; it must not also ask a queue to continue, as the leaderboard button
  // does.
  EXPECT_EQ(JournalOf({"Continue:"}).size(), 0u);
  EXPECT_FALSE(menuNode.isAttached) << "play closed the menu";
}

// The gear sits on the menu's table, inside its corner with felt around it, on a phone's screen
// and in a wide window.
TEST_F(MainMenuTest, TheSettingsGearStaysOnTheTable) {
  Open();
  // The width stays the same and only the height changes, from 1920 to 700, so the second pass
  // squeezes the table vertically.
  for (const platform::Vector2 screen : {platform::Vector2{1080.0f, 1920.0f}, platform::Vector2{1080.0f, 700.0f}}) {
    SCOPED_TRACE(screen.y);
    platform::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    // Gives the layout frames to follow the new size; corners read at once could still belong to
    // the old one.
    Step(2);
    SceneObject* gear = Find("SettingsButton");
    ASSERT_NE(gear, nullptr);
    SceneObject* table = GameObjectHelper::FindChildRecursive(root, "Table");
    ASSERT_NE(table, nullptr);
    platform::Vector3 g[4];
    platform::Vector3 t[4];
    // Corner 0 is the bottom left and corner 2 the top right, so these two are enough to compare
    // all four edges. The margin below scales with the table: a height of 1840 gives 8, a height
    // of 920 gives 4.
    platform::RectTransform::Of(table)->GetWorldCorners(t);
    // At least this much of the table shows beyond the gear's rim, in screen points of a phone.
    const float margin = 8.0f * (t[2].y - t[0].y) / 1840.0f;
    for (platform::Button* button : gear->GetComponentsInChildren<platform::Button>(true)) {
      platform::RectTransform::Of(button->GetSceneObject())->GetWorldCorners(g);
      EXPECT_GE(g[0].x, t[0].x + margin);
      EXPECT_GE(g[0].y, t[0].y + margin);
      EXPECT_LE(g[2].x, t[2].x - margin) << "the gear's right edge";
      EXPECT_LE(g[2].y, t[2].y - margin) << "the gear's top edge";
    }
  }
  // The screen size is global and would carry over into later tests.
  platform::Screen::SetSize(1080, 1920);
}

TEST_F(MainMenuTest, BackOpensTheQuitMenuAndCloseDoesNothing) {
  Open();
  Step(90);
  // The close button comes first, while the count is still zero, so an unwanted quit menu could
  // not be mistaken for the one the back key opens.
  SendClose(false);
  Step(30);
  EXPECT_EQ(Opened("QuitMenuScreen"), 0);
  EXPECT_TRUE(menuNode.isAttached);
  SendClose(true);
  EXPECT_EQ(Opened("QuitMenuScreen"), 1);
}

TEST_F(MainMenuTest, LeaderboardContinuesToItsQueueAndCloses) {
  Open();
  Step(90);
  Menu()->leaderboardButton->Press();
  // Checked without stepping a frame: the request goes out during the press itself, and the menu
  // leaves only afterwards.
  EXPECT_EQ(JournalOf({"Continue:"}), std::vector<std::string>{"Continue:AfterMenuLeaderboardMetaScreen"});
  Step(60);
  EXPECT_FALSE(menuNode.isAttached);
}

TEST_F(MainMenuTest, ExtrasOpensTheShopAtMostOncePerSecond) {
  Open();
  Step(90);
  SceneObject* extras = Menu()->extrasButton->GetSceneObject();
  Tap(extras);
  // The tap after 54 frames falls inside the one-second window and is dropped. The third comes 66
  // frames, or 1.1 seconds, after the first and only 0.2 seconds after the dropped one, so a
  // dropped tap must not restart the window.
  Step(54);  // 0.9 s
  Tap(extras);
  EXPECT_EQ(Opened("MagicShopMetaScreen"), 1);
  Step(12);
  Tap(extras);
  EXPECT_EQ(Opened("MagicShopMetaScreen"), 2);
}

TEST_F(MainMenuTest, ALateQuestManagerInsertsItsThrottledButton) {
  // Set before the menu opens, so the module already counts as switched on when the menu looks for
  // it.
  quests.enabled.OverwriteValue("TRUE");
  Open(true);
  Step(90);
  EXPECT_EQ(Find("QuestsV2Btn"), nullptr) << "no quest manager announced yet";
  QuestManager questManager;
  // The menu is already open, so this shows that it keeps listening for a manager and inserts the
  // button when one arrives.
  bus().Publish(std::make_shared<QuestProvider>(&questManager));
  SceneObject* questsButton = Find("QuestsV2Btn");
  ASSERT_NE(questsButton, nullptr);
  EXPECT_EQ(questsButton->Parent()->Name(), "quests_button");
  questsButton->GetComponent<platform::Button>()->Press();
  Step(18);  // 0.3 s
  questsButton->GetComponent<platform::Button>()->Press();
  EXPECT_EQ(Opened("QuestsV2Screen"), 1);
  // The third press comes 27 frames, or 0.45 seconds, after the first. It gets through although
  // the dropped press was only 0.15 seconds ago, so that one did not extend the wait.
  Step(9);
  questsButton->GetComponent<platform::Button>()->Press();
  EXPECT_EQ(Opened("QuestsV2Screen"), 2);

  // The menu's subscriptions, and its quest button's badge's, go with it.
  EXPECT_EQ(bus().GetNumberOfListeners<QuestProvider>(), 2);
  Tap(Menu()->playButton->GetSceneObject());
  Step(60);
  EXPECT_EQ(bus().GetNumberOfListeners<QuestProvider>(), 0);
  // The sticky announcement carries the address of a local manager, so it must leave the bus
  // before that manager is destroyed.
  bus().RemoveStickyEvents<QuestProvider>();
}

TEST_F(MainMenuTest, ASwitchedOffQuestModuleInsertsNothing) {
  quests.enabled.OverwriteValue("FALSE");
  QuestManager questManager;
  // Announced before the menu opens. Being sticky, it would reach a later subscriber, so the
  // missing button shows that the module's switch decides and not a missing manager.
  bus().Publish(std::make_shared<QuestProvider>(&questManager));
  Open(true);
  Step(30);
  EXPECT_EQ(Find("QuestsV2Btn"), nullptr);
  // A switched-off module leads to no subscription at all, not merely to an ignored message.
  EXPECT_EQ(bus().GetNumberOfListeners<QuestProvider>(), 0);
  bus().RemoveStickyEvents<QuestProvider>();
}

TEST_F(MainMenuTest, OpensOnlyAfterTheMainTutorialAndSubscribesOnce) {
  EXPECT_TRUE(menuNode.IsValid({})) << "no tutorial storage, nothing to wait for";
  FinishedFtue storage;
  bus().Publish(std::make_shared<FtueProvider>(&storage));
  // Taken after the first IsValid call, which is where the node may subscribe. Comparing with this
  // baseline instead of a fixed number leaves room for other listeners.
  const int listeners = bus().GetNumberOfListeners<FtueProvider>();
  EXPECT_FALSE(menuNode.IsValid({}));
  storage.finished = true;
  // IsValid can be asked again and again, so repeated calls must not each add a listener.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(menuNode.IsValid({}));
  EXPECT_EQ(bus().GetNumberOfListeners<FtueProvider>(), listeners);

  // A queue holding the menu goes on to its next screen until then.
  storage.finished = false;
  Open();
  EXPECT_FALSE(menuNode.isAttached);
  EXPECT_EQ(Menu(), nullptr);
  // The storage is a local, so its sticky announcement must not outlive this test.
  bus().RemoveStickyEvents<FtueProvider>();
}

TEST_F(MainMenuTest, SedrinDummyPlayClosesTheSettingsThenTapsTheRealPlay) {
  Open();
  Step(90);
  bus().Publish(NavigationChannel::Open(
      std::make_shared<Orlun::SinglePlayerNavigationChannel::SettingsScreen>(Navigation::ScreenType::Modal)));
  Step(60);
  auto* settings = root->GetComponentInChildren<SDR1::SettingsMenuViewModel>();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->canClose);
  settings->dummyPlayButton->Press();
  // The second press comes while the settings are already closing. If it counted, the real play
  // would be tapped twice and the total below would be 2.
  settings->dummyPlayButton->Press();
  EXPECT_FALSE(settings->canClose);
  EXPECT_EQ(plays, 0) << "the real play waits for the settings to go";
  // The order is strict: the settings leave first, then the real play button is tapped. The menu
  // closes in the frames after that, hence the second wait.
  Step(60);
  EXPECT_FALSE(settingsNode.isAttached);
  EXPECT_EQ(plays, 1);
  Step(60);
  EXPECT_FALSE(menuNode.isAttached) << "the real play closed the menu";
}

TEST_F(MainMenuTest, SedrinCloseClosesOnlyTheSettings) {
  Open();
  Step(90);
  bus().Publish(NavigationChannel::Open(
      std::make_shared<Orlun::SinglePlayerNavigationChannel::SettingsScreen>(Navigation::ScreenType::Modal)));
  Step(60);
  auto* settings = root->GetComponentInChildren<SDR1::SettingsMenuViewModel>();
  ASSERT_NE(settings, nullptr);
  Events::ModalChannel::AtModalTouchClose close(false);
  settings->AtModalClickClose(close);
  // A repeated close must not fall through to the menu underneath, which has to stay attached.
  settings->AtModalClickClose(close);
  Step(60);
  EXPECT_FALSE(settingsNode.isAttached);
  EXPECT_TRUE(menuNode.isAttached);
  EXPECT_EQ(plays, 0);
  // Counts cannot be negative, so a sum of zero means neither screen was requested.
  EXPECT_EQ(Opened("MagicShopMetaScreen") + Opened("SendUsFeedbackScreen"), 0);
}

TEST_F(MainMenuTest, SedrinExtrasAndFeedbackOpenTheirScreensAfterTheSettings) {
  struct Case {
    const char* button;
    const char* screen;
  };
  for (const Case& c : {Case{"DummyExtras", "MagicShopMetaScreen"}, Case{"SendFeedback", "SendUsFeedbackScreen"}}) {
    SCOPED_TRACE(c.button);
    // Only the first case opens the menu. The requested screens refuse to open and the menu stays,
    // so the second case carries on with the same one.
    if (manager == nullptr) {
      Open();
      Step(90);
    }
    bus().Publish(NavigationChannel::Open(
        std::make_shared<Orlun::SinglePlayerNavigationChannel::SettingsScreen>(Navigation::ScreenType::Modal)));
    Step(60);
    auto* settings = root->GetComponentInChildren<SDR1::SettingsMenuViewModel>();
    ASSERT_NE(settings, nullptr);
    // The journal keeps growing across both cases, so the check looks at the increase and not at
    // the total.
    const int before = Opened(c.screen);
    settings->GetSceneObject()->Find(std::string("Frame/Panel/") + c.button)->GetComponent<platform::Button>()->Press();
    Step(60);
    EXPECT_EQ(Opened(c.screen), before + 1);
    EXPECT_EQ(plays, 0);
    EXPECT_TRUE(menuNode.isAttached);
  }
}

// A catalog of the packages the test adds.
class ListCatalog : public DefaultCurrencyPackagesBase {
 public:
  CurrencyPackage* GetUpsalePackage(CurrencyPackage*, const QFIAP::ShopType&, PayingStatus) override { return nullptr; }
};

// The main menu of each tournament game in its own screen flow, with the build's templates: its
// leaderboard and its gear open screens the flow knows.
class TournamentMenuFlowTest : public NavigationTest, public ::testing::WithParamInterface<bool> {
 public:
  TournamentMenuFlowTest() {
    // The tournament's launch puts its own settings in place of the Sedrin ones.
    if (!GetParam()) MenuTemplates::RegisterTournamentSettings(*RuntimeFeatureBundle::InBuild());
    // Comes after the settings registration because the scene is built from that same in-build
    // bundle, and the menu is opened in here.
    Build();
  }
  void Build() {
    bundle = RuntimeFeatureBundle::InBuild();
    BuildNavigationScene();
    root->AddComponent<TestStarter>();
    std::shared_ptr<Navigation::IScreenFlow> flow;
    // True picks the Sedrin flow and false the tournament flow; the tests branch on the same
    // value.
    if (GetParam()) {
      flow = std::make_shared<RAVazuruzud::SDR1ScreenFlow>();
    } else {
      flow = std::make_shared<RAVazuruzud::QFScreenFlow>();
    }
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    // Records automatic openings only, so screens asked for with a plain Open never appear in the
    // list. The message may come without a screen.
    bus().AddListener<NavigationChannel::AutoOpen>(&owner, [this](NavigationChannel::AutoOpen& e) {
      if (e.screen != nullptr) opened.push_back(e.screen->name());
    });
    bus().Publish(NavigationChannel::Open(std::make_shared<RAVazuruzud::QFNavigationChannel::MainMenuMetaScreen>()));
    // The menu's buttons sleep during its entrance, so the tests start with them awake.
    Step(90);
  }
  ~TournamentMenuFlowTest() override {
    bus().RemoveAllListeners(&owner);
    // Registers the usual templates again, since the in-build bundle is shared and would otherwise
    // keep the tournament's settings for the next test.
    MenuTemplates::Register(*RuntimeFeatureBundle::InBuild());
  }
  MainMenuViewModel* Menu() const { return root->GetComponentInChildren<MainMenuViewModel>(); }
  // Taps the menu's gear; the panel of the settings it opened.
  SceneObject* OpenSettings() {
    SceneObject* gear = nullptr;
    for (auto* insertable : root->GetComponentsInChildren<Insertable>()) {
      if (insertable->GetSceneObject()->Name() == "SettingsButton") gear = insertable->GetSceneObject();
    }
    if (gear == nullptr) return nullptr;
    Step(10);
    // The inserted object is only a holder; the button that reacts is its named child.
    gear->Find(RAVazuruzud::SettingsButtonViewModel::kButtonName)->GetComponent<platform::Button>()->Press();
    Step(60);
    auto* settings = root->GetComponentInChildren<SDR1::SettingsMenuViewModel>();
    // The panel is reached as the parent of the dummy play button. Null covers both a missing gear
    // and settings that did not open, so callers assert on it.
    return settings ? settings->dummyPlayButton->GetSceneObject()->Parent() : nullptr;
  }
  bool Opened(const std::string& screen) const { return std::find(opened.begin(), opened.end(), screen) != opened.end(); }

  TestModuleManager modules;
  std::unique_ptr<Navigation::Manager> manager;
  std::vector<std::string> opened;
  ListenerOwner owner;
};

TEST_P(TournamentMenuFlowTest, TheLeaderboardButtonOpensTheBoardWithoutStartingATournament) {
  ASSERT_NE(Menu(), nullptr);
  ASSERT_TRUE(Menu()->leaderboardButton->Interactable());
  Menu()->leaderboardButton->Press();
  Step(60);
  EXPECT_TRUE(manager->IsOnTop(RAVazuruzud::QFNavigationChannel::LeaderboardTournamentScreen()));
  // The board must come up on its own, without the flow automatically opening a tournament's start
  // or tree first.
  EXPECT_FALSE(Opened("TournamentStartScreen"));
  EXPECT_FALSE(Opened("TournamentTreeScreen"));
}

TEST_P(TournamentMenuFlowTest, TheGearOpensSettingsWithSoundAndLanguage) {
  ASSERT_NE(Menu(), nullptr);
  SceneObject* panel = OpenSettings();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(manager->IsOnTop(Orlun::SinglePlayerNavigationChannel::SettingsScreen()));
  for (const char* slot : {"slot_sound_toggle", "language_selector_toggle"}) {
    // A slot sits in a row named after it: "slot_sound_toggle" is looked up as
    // "slot_sound_toggle_row/slot_sound_toggle".
    SceneObject* place = panel->Find((std::string(slot) + "_row/" + slot).c_str());
    ASSERT_NE(place, nullptr) << slot;
    // The slot exists even when nothing was inserted, so finding it is not enough; it must have a
    // child.
    EXPECT_GT(place->ChildCount(), 0) << slot << " holds its control";
  }
}

// The duel's board has no automatic hint, so only the tournament's settings offer its switch.
TEST_P(TournamentMenuFlowTest, OnlyTheTournamentsSettingsSwitchTheAutomaticHintAndTheSwitchStoresIt) {
  using RAVazuruzud::UserProfileSettings;
  // Set before the listener is added, so this starting value is not recorded and the list holds
  // only what the tap publishes.
  UserProfileSettings::SetAutoHintSetting(true);
  std::vector<bool> published;
  bus().AddListener<UserProfileSettingsChannel::AutoHint>(
      &owner, [&published](UserProfileSettingsChannel::AutoHint& e) { published.push_back(e.value); });
  SceneObject* panel = OpenSettings();
  ASSERT_NE(panel, nullptr);
  SceneObject* place = panel->Find("auto_hint_toggle_row/auto_hint_toggle");
  if (GetParam()) {
    // The slot itself must be missing, not just empty, and with no switch to tap the rest does not
    // apply.
    EXPECT_EQ(place, nullptr);
    return;
  }
  ASSERT_NE(place, nullptr);
  auto* toggle = place->GetComponentInChildren<DraggableToggle>();
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->Value());
  Tap(toggle->GetSceneObject());
  Step(15);
  EXPECT_FALSE(toggle->Value());
  EXPECT_FALSE(UserProfileSettings::AutoHintSetting());
  // Exactly one message with the new value: neither a repeat nor an echo of the old one.
  EXPECT_EQ(published, std::vector<bool>{false});
  // The stored setting outlives the test, so the starting value is put back.
  UserProfileSettings::SetAutoHintSetting(true);
}

// The title ribbon, the rows and the buttons each have their own place inside the panel.
TEST_P(TournamentMenuFlowTest, TheSettingsPiecesSitInsideThePanelApart) {
  SceneObject* panel = OpenSettings();
  ASSERT_NE(panel, nullptr);
  const platform::Rect inside = platform::RectTransform::Of(panel)->WorldRect();
  std::vector<SceneObject*> pieces;
  for (const auto& child : panel->Children()) {
    // The close corner is left out of both checks, so it may cross the panel's edge or lie over
    // another piece.
    if (child->Name() != "CloseCorner") pieces.push_back(child.get());
  }
  // Keeps the loops from passing on an empty panel. The tournament has one piece more, the row of
  // the automatic hint.
  ASSERT_GE(pieces.size(), GetParam() ? 6u : 7u);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const platform::Rect rect = platform::RectTransform::Of(pieces[i])->WorldRect();
    // Both rectangles are upright, so containing two opposite corners means containing the whole
    // piece.
    EXPECT_TRUE(inside.Contains(rect.Min()) && inside.Contains(rect.Max())) << pieces[i]->Name();
    // Starting at i + 1 visits each pair once and never compares a piece with itself; 7 pieces
    // give 21 pairs.
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      EXPECT_FALSE(rect.Overlaps(platform::RectTransform::Of(pieces[j])->WorldRect()))
          << pieces[i]->Name() << " over " << pieces[j]->Name();
    }
  }
}

// The language list unfolds over the buttons below its row, so the row comes after them.
TEST_P(TournamentMenuFlowTest, TheLanguageListUnfoldsOverTheButtons) {
  SceneObject* panel = OpenSettings();
  ASSERT_NE(panel, nullptr);
  SceneObject* row = panel->Find("language_selector_toggle_row");
  ASSERT_NE(row, nullptr);
  for (const char* button : {"DummyPlay", "DummyExtras", "SendFeedback"}) {
    SceneObject* below = panel->Find(button);
    ASSERT_NE(below, nullptr) << button;
    EXPECT_GT(row->SiblingIndex(), below->SiblingIndex()) << button;
  }
}

// The lambda names the two runs after their variant, so a failure reads "Sedrin" or "Tournament"
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Variants, TournamentMenuFlowTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Sedrin" : "Tournament"; });

class ExtrasBadgeTest : public UiTest {
 public:
  ExtrasBadgeTest() {
    EventBus::ResetForTests();
    // The package is offered to all paying statuses, so the badge cannot depend on which one the
    // player has.
    const std::vector<PayingStatus> all = {PayingStatusHelper::any.begin(), PayingStatusHelper::any.end()};
    catalog.AddPackage(CurrencyPackage::Create<MagicPackage>(std::string("daily_free"), all, OfferType::none,
                                                             std::vector<QFIAP::ShopType>{QFIAP::ShopType::defaultShop()},
                                                             true, std::nullopt));
  }
  ~ExtrasBadgeTest() override {
    // The currency assets and the sticky announcement both point at members of this fixture. The
    // destructor's body runs before the members are destroyed, so this is the moment to let go of
    // them.
    CurrencyAssets::ResetInstance();
    EventBus::Instance().RemoveStickyEvents<ShopProvider>();
  }

  ListCatalog catalog;
  OneShopManager shopManager;
};

TEST_F(ExtrasBadgeTest, TheFreeBadgeWaitsForAShopManagerAndAFreePackage) {
  SceneObject* button = platform::TemplateRegistry::Instantiate("MainMenuExtras/default/ExtrasBtn", nullptr);
  ASSERT_NE(button, nullptr);
  Step();
  SceneObject* badge = button->Find("DailyFreeIcon");
  ASSERT_NE(badge, nullptr);
  EXPECT_FALSE(badge->ActiveSelf()) << "no shop manager known";

  // The assets come first, so the free package can already be found when the shop manager is
  // announced.
  CurrencyAssets::SetInstance(std::make_unique<CurrencyAssets>(std::vector<IProductProvider*>{&catalog}));
  EventBus::Instance().Publish(std::make_shared<ShopProvider>(&shopManager));
  Step(30);
  EXPECT_FALSE(badge->ActiveSelf()) << "shown at the next refresh, one second after the start";
  // 71 frames have now passed since the badge was created, just over one second; at the check
  // before it was 31.
  Step(40);
  EXPECT_TRUE(badge->ActiveSelf());

  // With no providers there is no free package left, but the badge notices only at its next
  // refresh.
  CurrencyAssets::SetInstance(std::make_unique<CurrencyAssets>(std::vector<IProductProvider*>{}));
  // Five seconds are 300 frames; the extra ten keep the check clear of the exact refresh frame.
  Step(60 * 5 + 10);
  EXPECT_FALSE(badge->ActiveSelf()) << "refreshed every five seconds";
  platform::SceneObject::Destroy(button);
  // Destruction takes effect with the frame, so the listener count is read only after one more
  // step.
  Step();
  EXPECT_EQ(EventBus::Instance().GetNumberOfListeners<ShopProvider>(), 0);
}

// The two small menu pieces that open or close through a half-second throttle.
class ThrottledMenuPiecesTest : public UiTest {
 public:
  ThrottledMenuPiecesTest() {
    EventBus::ResetForTests();
    // Each counter's address is the key of its own listener, so the destructor needs two removals.
    EventBus::Instance().AddListener<NavigationChannel::Open>(&settingsOpens, [this](NavigationChannel::Open& e) {
      if (e.screen->name() == "SettingsScreen") ++settingsOpens;
    });
    // Counts a change to whatever origin, unlike the main menu fixture, which counts only the main
    // menu's.
    EventBus::Instance().AddListener<TournamentChannel::TournamentOriginChanged>(&plays, [this](auto&) { ++plays; });
  }
  ~ThrottledMenuPiecesTest() override {
    EventBus::Instance().RemoveAllListeners(&settingsOpens);
    EventBus::Instance().RemoveAllListeners(&plays);
  }
  int settingsOpens = 0;
  int plays = 0;
};

TEST_F(ThrottledMenuPiecesTest, TheSettingsGearAndTheBasicPlay) {
  SceneObject* gear = platform::TemplateRegistry::Instantiate("MainMenuExtras/default/SettingsButton", nullptr);
  ASSERT_NE(gear, nullptr);
  auto* basic = platform::CreateUiObject("BasicMenu")->AddComponent<RAVazuruzud::BasicMainMenuViewModel>();
  Events::ModalChannel::AtModalAttach attach(nullptr);
  // No modal frame surrounds this view model, so the attach message it would get from one is sent
  // by hand before the first click.
  basic->AtModalAttach(attach);
  Step();
  platform::Button* button = gear->Find("Button")->GetComponent<platform::Button>();
  // The steps add up: clicks land at frames 0, 18 and 36. The first passes, the second is inside
  // the half second and is dropped, and the third passes although the dropped one was only 0.3
  // seconds earlier. That makes two for each piece, which also shows that their throttles do not
  // block each other.
  for (int frames : {0, 18, 18}) {  // 0 s, 0.3 s, 0.6 s
    Step(frames);
    button->Press();
    basic->PlayButtonClicked();
  }
  EXPECT_EQ(settingsOpens, 2);
  EXPECT_EQ(plays, 2);
}

}  // namespace
}  // namespace Quenfold::Testing
