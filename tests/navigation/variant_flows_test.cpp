/*
 * Pins down what each variant's screen flow registers and queues, and then runs the flows to see
 * the queues carried out. The first part compares tables: a manager is set up on each flow, the
 * published registrations are collected and matched row by row, and the queues are read from the
 * flow and written as short strings. The second part starts a variant through its starter or a
 * manager and follows it up to the round or game, whose node is replaced by a recorder that writes
 * its calls to a journal. Row order matters throughout, because registrations and queues are
 * compared by position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/qf_module_channel.h"
#include "core/util/type_name.h"
#include "navigation/core/manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node.h"
#include "navigation/core/qf_screen.h"
#include "navigation/cravel/cravel_manager_starter.h"
#include "navigation/cravel/cravel_screen_flow.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/flows/xpromo_interstitial_screen.h"
#include "navigation/navigation_fixture.h"
#include "navigation/nodes/feature_nodes.h"
#include "navigation/orlun/orlun_detective_magic_screen_flow.h"
#include "navigation/screens/screen_templates.h"
#include "navigation/tournament/qf_screen_flow.h"
#include "navigation/tournament/sdr1_manager_starter.h"
#include "navigation/tournament/sdr1_screen_flow.h"

namespace Quenfold::Testing {
namespace {

using Strings = std::vector<std::string>;
using QF = RAVazuruzud::QFNavigationChannel;

// One registration as "<screen> <node class>", "none" for a meta-screen without a node. A class
// marked "*" comes from a later layer through the node factory: a build without that layer
// registers the declining stand-in in its place.
struct Row {
  std::string screen;
  std::string node;
};

// One parameter set of the registration test. The name becomes the end of the test's name, so
// gtest needs it to be unique and made of letters, digits and underscores.
struct FlowCase {
  const char* name;
  // A factory and not a finished flow, so that the flow is created inside the test, after the
  // navigation state has been reset, and not while gtest is still collecting its cases.
  std::function<std::shared_ptr<Navigation::IScreenFlow>()> make;
  std::vector<Row> rows;
};

// The 14 registrations with which both tournament flows begin. TournamentNoTreeMetaScreen is the
// one meta-screen among them with a node of its own; the others are names for queues.
const std::vector<Row> kTournamentHead = {
    {"ApplicationRoot", "ApplicationRootNode"},
    {"ApplicationStartMetaScreen", "none"},
    {"TournamentBeforeMetaScreen", "none"},
    {"TournamentWinMetaScreen", "none"},
    {"TournamentLoseMetaScreen", "none"},
    {"TournamentMetaScreen", "none"},
    {"MagicShopMetaScreen", "none"},
    {"GameStartMetaScreen", "none"},
    {"GameEndMetaScreen", "none"},
    {"TournamentNoTreeMetaScreen", "TournamentMetaScreenNode"},
    {"MainMenuMetaScreen", "none"},
    {"AfterWinTournamentMetaScreen", "none"},
    {"AfterLoseTournamentMetaScreen", "none"},
    {"AfterMenuLeaderboardMetaScreen", "none"}};

// Builds the expected table of either tournament flow: the common head of 14 rows, 27 rows in the
// middle and a tail that differs. The plain flow ends with 44 rows and the Sedrin flow with 48.
std::vector<Row> TournamentRows(bool sedrin) {
  std::vector<Row> rows = kTournamentHead;
  // The rows in the middle have the same screens in both flows. Two of them, the leaderboard
  // reward and the rating screen, get another node class in the Sedrin flow. A class may serve
  // several screens, as TournamentTreeNode does for the tree and for the transition at its end.
  const std::vector<Row> body = {
      {"TournamentRoundScreen", "GameNode"},
      {"TournamentTreeScreen", "TournamentTreeNode"},
      {"TournamentStartScreen", "TournamentStartScreenNode"},
      {"TournamentTreeEndTransitionScreen", "TournamentTreeNode"},
      {"TournamentWinTransitionScreen", "TournamentWinTransitionNode"},
      {"LeaderboardWinScreen", "LeaderboardWinNode*"},
      {"LeaderboardLoseScreen", "LeaderboardLoseNode*"},
      {"MagicShopScreen", "MagicShopNode*"},
      {"NarrowLossShopScreen", "NarrowLossShopNode*"},
      {"GameStartScreen", "GameStartNode"},
      {"GameResultsScreen", "GameResultsNode"},
      {"MainMenuScreen", "MainMenuNode*"},
      {"NaggingScreen", "NaggingScreenNode*"},
      {"LeaderboardRewardScreen", sedrin ? "LeaderboardTournamentRewardNode*" : "LeaderboardRewardNode*"},
      {"RateUsScreen", sedrin ? "RateUsAfterWelcomeGiftNode*" : "RateUsNode*"},
      {"FTUEScreen", "FTUENode*"},
      {"FTUEScreenAfterFTUE", "FTUENode*"},
      {"PracticeGameScreen", "PracticeGameNode*"},
      {"AfterPracticeScreen", "AfterPracticeNode*"},
      {"SplashScreenLoaderScreen", "SplashScreenLoaderNode"},
      {"FourKingsAnimationScreen", "FourKingsAnimationNode"},
      {"QuestsScreen", "QuestsNode*"},
      {"DebugModalScreen", "DebugModalNode"},
      {"QuitScreen", "QuitScreenNode"},
      {"QuitMenuScreen", "QuitMenuNode"},
      {"ConvertDuringRoundScreen", "ConvertDuringRoundNode*"},
      {"QuestsV2Screen", "QuestsV2Node*"}};
  rows.insert(rows.end(), body.begin(), body.end());
  // The plain flow adds three screens. The Sedrin flow has the same three, but in another order
  // and among four more, so the tails are written out separately.
  if (!sedrin) {
    rows.push_back({"LeaderboardTournamentScreen", "LeaderboardTournamentNode*"});
    rows.push_back({"SettingsScreen", "SettingsMenuNode*"});
    rows.push_back({"SendUsFeedbackScreen", "SendUsFeedbackNode"});
    return rows;
  }
  const std::vector<Row> tail = {{"SettingsScreen", "SettingsMenuNode*"},
                                 {"WelcomeGiftScreen", "WelcomeGiftModalNode*"},
                                 {"LeaderboardTournamentScreen", "LeaderboardTournamentNode*"},
                                 {"WelcomePackageScreen", "WelcomePackageNode*"},
                                 {"KeepMultiplierShopScreen", "KeepMultiplierShopNode*"},
                                 {"SendUsFeedbackScreen", "SendUsFeedbackNode"},
                                 {"DashboardEventPopupScreen", "DashboardEventPopupNode*"}};
  rows.insert(rows.end(), tail.begin(), tail.end());
  return rows;
}

// Expected table of the Cravel flow: the root, seven meta-screens without nodes and 31 screens, 39
// rows in all. Its root is registered as ApplicationRootScreen, not as the ApplicationRoot of the
// tournament flows.
std::vector<Row> CravelRows() {
  std::vector<Row> rows = {{"ApplicationRootScreen", "OrlunRootNode"}};
  // Listed in the order of registration. The queue test of this flow names the same seven in
  // alphabetical order, so the two lists cannot be swapped.
  for (const char* meta : {"ApplicationStartMetaScreen", "OrlunGameMetaScreen", "MagicShopMetaScreen", "GameStartMetaScreen",
                           "GameEndMetaScreen", "DashboardEventPopupMetaScreen", "NewGameShopMetaScreen"}) {
    rows.push_back({meta, "none"});
  }
  const std::vector<Row> body = {{"SplashScreenLoaderScreen", "SplashScreenLoaderNode"},
                                 {"OrlunScreen", "OrlunNode*"},
                                 {"MenuBarScreen", "MenuBarNode*"},
                                 {"GameScreen", "GameOrlunNode"},
                                 {"GameResultsScreen", "GameResultsNode"},
                                 {"RateUsScreen", "RateUsAfterWelcomeGiftNode*"},
                                 {"FTUEScreen", "FTUENode*"},
                                 {"NaggingScreen", "NaggingScreenNode*"},
                                 {"TheTreasureHuntClaimRewardScreen", "TheTreasureHuntClaimRewardNode*"},
                                 {"TheTreasureHuntFTUEScreen", "TheTreasureHuntFTUENode*"},
                                 {"NewLeaderboardMenuScreen", "NewLeaderboardMenuNode*"},
                                 {"OrlunLeaderboardScreen", "OrlunLeaderboardNode*"},
                                 {"QuitMenuScreen", "QuitMenuNode"},
                                 {"MagicShopScreen", "MagicShopNode*"},
                                 {"NewGameShopScreen", "NewGameShopNode*"},
                                 {"UpsaleShopScreen", "UpsaleShopNode*"},
                                 {"AchievementScreen", "AchievementNode*"},
                                 {"MyAccountScreen", "MyAccountNode*"},
                                 {"LostConnectionScreen", "LostConnectionNode*"},
                                 {"UniqueActiveSessionScreen", "UniqueActiveSessionNode*"},
                                 {"MyStatsScreen", "MyStatsNode*"},
                                 {"SendUsFeedbackScreen", "SendUsFeedbackNode"},
                                 {"GiftScreen", "GiftModalNode*"},
                                 {"WelcomeGiftScreen", "WelcomeGiftModalNode*"},
                                 {"OrlunTransitionRoundStartScreen", "TournamentStartTransitionNode"},
                                 {"OrlunTransitionRoundEndScreen", "TournamentEndTransitionNode"},
                                 {"ExtendedMenuScreen", "ExtendedMenuNode"},
                                 {"DashboardEventPopupScreen", "DashboardEventPopupNode*"},
                                 {"WelcomePackageScreen", "WelcomePackageNode*"},
                                 {"ExtendedSettingsScreen", "ExtendedSettingsNode"},
                                 {"FacebookSessionExpiredScreen", "FacebookSessionExpiredNode*"}};
  rows.insert(rows.end(), body.begin(), body.end());
  return rows;
}

// The shortest table, with eight rows. Its order mixes meta-screens and screens, unlike the other
// tables, and GameScreen gets DebugGameOrlunNode where the Cravel flow uses GameOrlunNode.
const std::vector<Row> kDetectiveMagicRows = {{"ApplicationRootScreen", "OrlunRootNode"},
                                              {"ApplicationStartMetaScreen", "none"},
                                              {"OrlunGameMetaScreen", "none"},
                                              {"GameEndMetaScreen", "none"},
                                              {"GameScreen", "DebugGameOrlunNode"},
                                              {"RateUsScreen", "RateUsAfterWelcomeGiftNode*"},
                                              {"DashboardEventPopupMetaScreen", "none"},
                                              {"DetectiveMagicScreen", "DetectiveMagicNode*"}};

// The node of a registration as a row's class.
std::string NodeClass(Navigation::Node* node) { return node ? ShortTypeName(typeid(*node)) : "none"; }

// Does not derive from NavigationTest, so the test body has to reset the navigation state itself
// before it builds a flow.
class FlowRegistrations : public ::testing::TestWithParam<FlowCase> {};

TEST_P(FlowRegistrations, RegisterEachScreenInOrderWithItsNode) {
  NavigationTest::ResetNavigation();
  std::shared_ptr<Navigation::IScreenFlow> flow = GetParam().make();
  Navigation::Manager manager(flow);
  ListenerOwner owner;
  std::vector<Row> made;
  std::vector<Navigation::Node*> nodes;
  // Both vectors are filled in the same call and stay parallel: made[i] describes the node at
  // nodes[i]. The pointer is needed later for the check on the node's type, for which the class
  // name is not enough.
  EventBus::Instance().AddListener<StickyChannel::RegisterNode>(&owner, [&](StickyChannel::RegisterNode& e) {
    made.push_back({e.screenName, NodeClass(e.node)});
    nodes.push_back(e.node);
  });
  // Registrations are sticky events, so a new listener can be handed some that are already on the
  // bus. Clearing both lists here leaves just those that Setup publishes.
  made.clear();
  nodes.clear();
  manager.Setup();
  const std::vector<Row>& rows = GetParam().rows;
  // A wrong count ends the test here, since the loop indexes both lists by the length of the
  // expected one.
  ASSERT_EQ(made.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Counts from 1, so a failure names the row by its place in the table as a person would count
    // it.
    SCOPED_TRACE(std::to_string(i + 1) + " " + rows[i].screen);
    EXPECT_EQ(made[i].screen, rows[i].screen);
    std::string expected = rows[i].node;
    if (expected.ends_with("*")) {
      expected.pop_back();
      // Takes "NaggingScreenNode*" as an example: a node of class NaggingScreenNode passes at
      // once, and a different class passes if it derives from DecliningNode. A row marked this way
      // fails when no node was registered at all, because the cast of a null pointer gives null.
      if (made[i].node != expected) {
        EXPECT_NE(dynamic_cast<Navigation::DecliningNode*>(nodes[i]), nullptr) << made[i].node;
      }
    } else {
      EXPECT_EQ(made[i].node, expected);
    }
  }
  // Every queued screen has a registration: a missing one would end its queue with an error. The
  // cross-promotion interstitial is the client's.
  for (const auto& [meta, queue] : flow->GetScreens()) {
    // Holds for meta-screens without a node too: being registered with no node differs from not
    // being registered.
    EXPECT_TRUE(manager.IsRegistered(meta)) << meta;
    for (const auto& screen : queue) {
      if (screen->name() == "XPromoInterstitialScreen") continue;
      EXPECT_TRUE(manager.IsRegistered(screen->name())) << meta << " queues " << screen->name();
    }
  }
}

// Each flow becomes a test of its own, named after its case, so a broken table in one variant does
// not hide the result of another.
INSTANTIATE_TEST_SUITE_P(
    Flows, FlowRegistrations,
    ::testing::Values(FlowCase{"Tournament", [] { return std::make_shared<RAVazuruzud::QFScreenFlow>(); }, TournamentRows(false)},
                      FlowCase{"Sedrin", [] { return std::make_shared<RAVazuruzud::SDR1ScreenFlow>(); }, TournamentRows(true)},
                      FlowCase{"Cravel", [] { return std::make_shared<Cravel::CravelScreenFlow>(); }, CravelRows()},
                      FlowCase{"DetectiveMagic", [] { return std::make_shared<Orlun::OrlunDetectiveMagicScreenFlow>(); },
                               kDetectiveMagicRows}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return info.param.name; });

// A queue as "<screen>" per item, "<screen>/meta" for a nested meta-screen and "<screen>/S" for
// a plain screen on the Screen layer (Modal otherwise).
Strings Queue(Navigation::IScreenFlow& flow, const std::string& meta) {
  Strings items;
  // at() throws for a name the flow does not have, so a queue that was removed or renamed fails
  // the test and is not taken for an empty one.
  for (const auto& screen : flow.GetScreens().at(meta)) {
    std::string item = screen->name();
    if (screen->IsMetaScreen) item += "/meta";
    // The layer of a nested meta-screen is left out, since it gets its own mark. An item therefore
    // carries at most one mark.
    if (!screen->IsMetaScreen && screen->screenType == Navigation::ScreenType::Screen) item += "/S";
    items.push_back(item);
  }
  return items;
}

// Gives the names in the order in which the flow's container yields them. The expected lists are
// alphabetical, so they depend on a container sorted by key.
Strings Keys(Navigation::IScreenFlow& flow) {
  Strings keys;
  for (const auto& [name, queue] : flow.GetScreens()) keys.push_back(name);
  return keys;
}

TEST(TournamentScreenFlow, QueuesTheThirteenMetaScreens) {
  RAVazuruzud::QFScreenFlow flow;
  EXPECT_EQ(Keys(flow), (Strings{"AfterLoseTournamentMetaScreen", "AfterMenuLeaderboardMetaScreen",
                                 "AfterWinTournamentMetaScreen", "ApplicationStartMetaScreen",
                                 "GameEndMetaScreen", "GameStartMetaScreen", "MagicShopMetaScreen", "MainMenuMetaScreen",
                                 "TournamentBeforeMetaScreen", "TournamentLoseMetaScreen", "TournamentMetaScreen",
                                 "TournamentNoTreeMetaScreen", "TournamentWinMetaScreen"}));
  // The start consists of one real screen and two nested queues. The second of these leads to the
  // round, and the first holds all that may be offered before a tournament, with the main menu as
  // a further queue nested inside it.
  EXPECT_EQ(Queue(flow, "ApplicationStartMetaScreen"),
            (Strings{"SplashScreenLoaderScreen/S", "TournamentBeforeMetaScreen/meta", "TournamentMetaScreen/meta"}));
  EXPECT_EQ(Queue(flow, "TournamentBeforeMetaScreen"),
            (Strings{"XPromoInterstitialScreen", "NaggingScreen", "LeaderboardRewardScreen", "MainMenuMetaScreen/meta",
                     "QuestsScreen", "FTUEScreen", "PracticeGameScreen/S", "LeaderboardLoseScreen"}));
  EXPECT_EQ(Queue(flow, "AfterWinTournamentMetaScreen"), (Strings{"RateUsScreen", "TournamentMetaScreen/meta"}));
  EXPECT_EQ(Queue(flow, "AfterLoseTournamentMetaScreen"), (Strings{"LeaderboardLoseScreen", "TournamentMetaScreen/meta"}));
  // The main menu's leaderboard button: the board without its rank-up, then the tournament.
  EXPECT_EQ(Queue(flow, "AfterMenuLeaderboardMetaScreen"),
            (Strings{"LeaderboardRewardScreen", "LeaderboardTournamentScreen", "TournamentMetaScreen/meta"}));
  // Index 1 is LeaderboardTournamentScreen, the second item in the queue just compared. The cast
  // throws if the argument is missing or is no bool, so this checks its presence and type along
  // with its value.
  EXPECT_TRUE(std::any_cast<bool>(flow.GetScreens().at("AfterMenuLeaderboardMetaScreen")[1]->args));
  EXPECT_EQ(Queue(flow, "TournamentMetaScreen"),
            (Strings{"TournamentStartScreen", "TournamentTreeScreen", "TournamentRoundScreen/S"}));
  EXPECT_EQ(Queue(flow, "TournamentWinMetaScreen"),
            (Strings{"TournamentTreeEndTransitionScreen", "TournamentWinTransitionScreen", "LeaderboardWinScreen"}));
  EXPECT_EQ(Queue(flow, "TournamentLoseMetaScreen"), (Strings{"LeaderboardLoseScreen"}));
  EXPECT_EQ(Queue(flow, "MagicShopMetaScreen"), (Strings{"MagicShopScreen"}));
  EXPECT_EQ(Queue(flow, "GameStartMetaScreen"), (Strings{"GameStartScreen"}));
  EXPECT_EQ(Queue(flow, "GameEndMetaScreen"), (Strings{"FourKingsAnimationScreen", "GameResultsScreen", "AfterPracticeScreen"}));
  EXPECT_EQ(Queue(flow, "TournamentNoTreeMetaScreen"), (Strings{"TournamentRoundScreen/S"}));
  EXPECT_EQ(Queue(flow, "MainMenuMetaScreen"), (Strings{"MainMenuScreen/S"}));
  // Index 0 is the interstitial and index 7 the LeaderboardLoseScreen at the end of this queue.
  // The last comparison is between pointers: the screen there has the same name as the first one
  // after a lost tournament but must be another object.
  const auto& before = flow.GetScreens().at("TournamentBeforeMetaScreen");
  const auto& xpromo = std::any_cast<const XPromoArgs&>(before[0]->args);
  EXPECT_EQ(xpromo.placementZone, "INTERSTITIAL_BEFORE_NAGGING");
  EXPECT_TRUE(xpromo.fromFlow);
  // A screen several queues offer has its own object in each.
  EXPECT_NE(before[7], flow.GetScreens().at("AfterLoseTournamentMetaScreen")[0]);
}

TEST(SedrinScreenFlow, QueuesTheThirteenMetaScreens) {
  RAVazuruzud::SDR1ScreenFlow flow;
  // The names are not listed as in the plain flow. The count together with the 13 lookups below,
  // each of another name and each throwing when it is missing, fixes the same set.
  EXPECT_EQ(flow.GetScreens().size(), 13u);
  EXPECT_EQ(Queue(flow, "ApplicationStartMetaScreen"),
            (Strings{"SplashScreenLoaderScreen/S", "TournamentBeforeMetaScreen/meta", "TournamentMetaScreen/meta"}));
  // Shorter by one than in the plain flow: the LeaderboardLoseScreen at the end is absent.
  EXPECT_EQ(Queue(flow, "TournamentBeforeMetaScreen"),
            (Strings{"XPromoInterstitialScreen", "NaggingScreen", "LeaderboardRewardScreen", "MainMenuMetaScreen/meta",
                     "QuestsScreen", "FTUEScreen", "PracticeGameScreen/S"}));
  EXPECT_EQ(Queue(flow, "AfterWinTournamentMetaScreen"), (Strings{"TournamentMetaScreen/meta"}));
  // Four offers come before the next tournament here, where the plain flow has one. The position
  // of LeaderboardTournamentScreen, index 3, is used again at the end of this test.
  EXPECT_EQ(Queue(flow, "AfterLoseTournamentMetaScreen"),
            (Strings{"WelcomeGiftScreen", "RateUsScreen", "LeaderboardRewardScreen", "LeaderboardTournamentScreen",
                     "TournamentMetaScreen/meta"}));
  EXPECT_EQ(Queue(flow, "AfterMenuLeaderboardMetaScreen"),
            (Strings{"LeaderboardRewardScreen", "LeaderboardTournamentScreen", "TournamentMetaScreen/meta"}));
  // Differs from the plain flow by KeepMultiplierShopScreen, which stands between the start screen
  // and the tree.
  EXPECT_EQ(Queue(flow, "TournamentMetaScreen"),
            (Strings{"TournamentStartScreen", "KeepMultiplierShopScreen", "TournamentTreeScreen", "TournamentRoundScreen/S"}));
  // Ends with the next tournament's queue, so a win leads on by itself. The plain flow's win queue
  // stops after the leaderboard.
  EXPECT_EQ(Queue(flow, "TournamentWinMetaScreen"),
            (Strings{"TournamentTreeEndTransitionScreen", "TournamentWinTransitionScreen", "LeaderboardRewardScreen",
                     "LeaderboardTournamentScreen", "TournamentMetaScreen/meta"}));
  EXPECT_EQ(Queue(flow, "TournamentLoseMetaScreen"), (Strings{"LeaderboardTournamentScreen"}));
  EXPECT_EQ(Queue(flow, "MagicShopMetaScreen"), (Strings{"MagicShopScreen"}));
  EXPECT_EQ(Queue(flow, "GameStartMetaScreen"), (Strings{"GameStartScreen"}));
  EXPECT_EQ(Queue(flow, "GameEndMetaScreen"), (Strings{"FourKingsAnimationScreen", "GameResultsScreen", "WelcomeGiftScreen",
                                                       "RateUsScreen", "AfterPracticeScreen"}));
  EXPECT_EQ(Queue(flow, "TournamentNoTreeMetaScreen"), (Strings{"TournamentRoundScreen/S"}));
  EXPECT_EQ(Queue(flow, "MainMenuMetaScreen"), (Strings{"WelcomeGiftScreen", "MainMenuScreen/S"}));
  // Only the main menu's leaderboard button asks for the leaderboard without its rank-up.
  EXPECT_TRUE(std::any_cast<bool>(flow.GetScreens().at("AfterMenuLeaderboardMetaScreen")[1]->args));
  // Index 3 is LeaderboardTournamentScreen in both queues checked here. An argument that is not
  // set must stay empty, which is not the same as holding false.
  EXPECT_FALSE(flow.GetScreens().at("TournamentWinMetaScreen")[3]->args.has_value());
  EXPECT_FALSE(flow.GetScreens().at("AfterLoseTournamentMetaScreen")[3]->args.has_value());
  EXPECT_FALSE(flow.GetScreens().at("MainMenuMetaScreen")[0]->args.has_value());
}

// Also covers layers that differ from the tournament flows: NaggingScreen is on the Screen layer
// here and on the Modal layer there, although the name is the same.
TEST(CravelScreenFlow, QueuesTheSevenMetaScreens) {
  Cravel::CravelScreenFlow flow;
  EXPECT_EQ(Keys(flow), (Strings{"ApplicationStartMetaScreen", "DashboardEventPopupMetaScreen", "GameEndMetaScreen",
                                 "GameStartMetaScreen", "MagicShopMetaScreen", "NewGameShopMetaScreen", "OrlunGameMetaScreen"}));
  // The start queue names all its screens directly and nests no other queue. It ends on
  // OrlunScreen; the game has a queue of its own, OrlunGameMetaScreen.
  EXPECT_EQ(Queue(flow, "ApplicationStartMetaScreen"),
            (Strings{"SplashScreenLoaderScreen/S", "NaggingScreen/S", "MyAccountScreen/S", "XPromoInterstitialScreen",
                     "NewLeaderboardMenuScreen", "OrlunScreen/S"}));
  EXPECT_EQ(Queue(flow, "OrlunGameMetaScreen"), (Strings{"GameScreen/S"}));
  EXPECT_EQ(Queue(flow, "GameStartMetaScreen"),
            (Strings{"FacebookSessionExpiredScreen", "RateUsScreen", "DashboardEventPopupScreen",
                     "OrlunTransitionRoundStartScreen", "TheTreasureHuntFTUEScreen", "TheTreasureHuntClaimRewardScreen"}));
  EXPECT_EQ(Queue(flow, "GameEndMetaScreen"),
            (Strings{"WelcomeGiftScreen", "OrlunTransitionRoundEndScreen", "OrlunLeaderboardScreen", "XPromoInterstitialScreen",
                     "NewLeaderboardMenuScreen"}));
  EXPECT_EQ(Queue(flow, "MagicShopMetaScreen"), (Strings{"MagicShopScreen", "UpsaleShopScreen"}));
  EXPECT_EQ(Queue(flow, "DashboardEventPopupMetaScreen"), (Strings{"DashboardEventPopupScreen"}));
  EXPECT_EQ(Queue(flow, "NewGameShopMetaScreen"), (Strings{"NewGameShopScreen"}));
  const auto& start = flow.GetScreens().at("ApplicationStartMetaScreen");
  // Index 2 is MyAccountScreen, which is queued with true as its argument.
  EXPECT_TRUE(std::any_cast<bool>(start[2]->args));
  // The interstitial is queued twice in this flow, at index 3 both at the start and after a round.
  // The placement is what tells the two apart, so each is checked by its text.
  EXPECT_EQ(std::any_cast<const XPromoArgs&>(start[3]->args).placementZone, "INTERSTITIAL_START_APP");
  EXPECT_EQ(std::any_cast<const XPromoArgs&>(flow.GetScreens().at("GameEndMetaScreen")[3]->args).placementZone,
            "INTERSTITIAL_AFTER_ROUND");
}

// The screens the Cravel variant leaves out reach the manager's missing-node error.
TEST(CravelScreenFlow, TheBasementDetectiveMagicAndReshuffleScreensAreNotRegistered) {
  NavigationTest::ResetNavigation();
  Navigation::Manager manager(std::make_shared<Cravel::CravelScreenFlow>());
  manager.Setup();
  using OC = Orlun::OrlunNavigationChannel;
  // The screens are handled through the base pointer, as the manager takes them. Each one must be
  // unknown by its name and must also be refused when it is opened directly.
  for (const std::shared_ptr<QFScreen>& screen :
       std::vector<std::shared_ptr<QFScreen>>{std::make_shared<OC::DetectiveMagicScreen>(), std::make_shared<OC::ReshuffleConversionScreen>(),
                                              std::make_shared<OC::DetectiveMagicFTUEScreen>(),
                                              std::make_shared<BasementNavigationChannel::UpgradeScreen>()}) {
    SCOPED_TRACE(screen->name());
    EXPECT_FALSE(manager.IsRegistered(screen->name()));
    try {
      manager.OpenNode(screen, {}, nullptr);
      // Reached when OpenNode did not throw. Without this line the test would pass in that case,
      // because the comparison sits in the catch block and would not run.
      ADD_FAILURE() << "opened";
    } catch (const std::exception& error) {
      // The text is compared character by character, so a change to the manager's wording has to
      // be repeated here.
      EXPECT_EQ(std::string(error.what()), "screen " + screen->name() + " is missingfrom nodeList");
    }
  }
  EXPECT_FALSE(manager.IsRegistered("PowerShopMetaScreen"));
}

// The starters of the Sedrin and Cravel variants and the walk of the tournament flows from the
// splash to the first round, with the round screen recorded.
class TournamentWalkTest : public NavigationTest {
 public:
  TournamentWalkTest() {
    ScreenTemplates::Register(*bundle);
    BuildNavigationScene();
    // Records announcements of opened screens. The recorder nodes keep their own journal, so the
    // tests can tell which screens were announced from which node was attached.
    bus().AddListener<NavigationChannel::AutoOpen>(&owner, [this](NavigationChannel::AutoOpen& e) {
      opened.push_back(e.screen->name());
    });
    RegisterOwnNodes();
  }
  // Registered before the flow's own, the recorder takes the round screen's place; the
  // interstitial is the cross-promotion client's.
  void RegisterOwnNodes() {
    bus().Publish(std::make_shared<StickyChannel::RegisterNode>("TournamentRoundScreen", &round));
    bus().Publish(std::make_shared<StickyChannel::RegisterNode>("XPromoInterstitialScreen", &interstitial));
  }
  // A lost round: the results modal resets the stack to the after-loss queue, whose screens
  // before the next tournament decline here, so the next round opens.
  void LoseARound(std::shared_ptr<Navigation::IScreenFlow> flow) {
    // The manager lives inside this helper and is gone when it returns, so a test that calls it
    // can look at the journal afterwards but not at the stack.
    Navigation::Manager manager(std::move(flow));
    manager.Setup();
    bus().Publish(NavigationChannel::Open(std::make_shared<QF::ApplicationRoot>()));
    Step(60);
    // Makes sure that the walk got as far as the first round; otherwise the counts below would say
    // nothing about the reset. A failure here leaves this helper, not the test that called it.
    ASSERT_EQ(Attached("round"), 1);
    bus().Publish(NavigationChannel::ResetStack(std::shared_ptr<QFScreen>(std::make_shared<QF::AfterLoseTournamentMetaScreen>())));
    Step(5);
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "Deattach:round"), 1);
    // The journal is not cleared in between, so the count covers both rounds: the one that was
    // lost and the one opened after it. With the single detachment above, this shows that the old
    // round left and did not merely come back.
    EXPECT_EQ(Attached("round"), 2);
  }
  // Whole entries are compared, so "Deattach:round" does not add to the count of "Attach:round".
  int Attached(const std::string& label) const {
    return static_cast<int>(std::count(journal->begin(), journal->end(), "Attach:" + label));
  }

  RecordingNode round{"round", journal};
  Navigation::XPromoInterstitialNode interstitial;
  ListenerOwner owner;
  Strings opened;
};

TEST_F(TournamentWalkTest, TheSedrinStarterOpensTheRootInItsFirstFrameAndWalksToTheRound) {
  auto* starter = services->AddComponent<RAVazuruzud::SDR1ManagerStarter>();
  // Adding the component does not start anything yet; the manager is created in the component's
  // first frame.
  EXPECT_EQ(starter->GetManager(), nullptr);
  Step();
  ASSERT_NE(starter->GetManager(), nullptr) << "no waiting for the modules";
  // The root opens the start queue during its own opening, so the splash is announced before the
  // root is. The order looks reversed but follows from this nesting.
  EXPECT_EQ(opened, (Strings{"SplashScreenLoaderScreen", "ApplicationRoot"}));
  // The splash still covers the start at this point, and the queue does not move on until it has
  // closed.
  EXPECT_EQ(Attached("round"), 0);
  // The splash closes; every screen before the round declines in this build, so the queue passes
  // them by and the tournament's queue opens the round.
  Step(60);
  EXPECT_EQ(Attached("round"), 1);
  EXPECT_EQ(opened.back(), "TournamentRoundScreen");
}

TEST_F(TournamentWalkTest, TheCravelStarterWaitsForTheModules) {
  auto* starter = services->AddComponent<Cravel::CravelManagerStarter>();
  // Several frames pass without a manager, in contrast to the Sedrin starter, which has one after
  // the first frame.
  Step(3);
  EXPECT_EQ(starter->GetManager(), nullptr);
  EXPECT_TRUE(opened.empty());
  bus().Publish(QFModuleChannel::ModulesLoadFinished());
  // No Step comes in between: the manager is created and the root opened while the event is being
  // published.
  ASSERT_NE(starter->GetManager(), nullptr);
  EXPECT_EQ(opened, (Strings{"SplashScreenLoaderScreen", "ApplicationRootScreen"}));
}

// A lost round: the results modal resets the stack to the after-loss queue, whose screens
// before the next tournament decline here, so the next round opens.
TEST_F(TournamentWalkTest, ALostTournamentRoundResetsToTheAfterLossQueueAndTheNextRound) {
  LoseARound(std::make_shared<RAVazuruzud::QFScreenFlow>());
}

TEST_F(TournamentWalkTest, ALostSedrinRoundResetsToTheAfterLossQueueAndTheNextRound) {
  // Takes the longer way: four screens stand before the next tournament's queue, and
  // KeepMultiplierShopScreen stands inside it. All of them have to be passed within the same five
  // frames that the plain flow gets.
  LoseARound(std::make_shared<RAVazuruzud::SDR1ScreenFlow>());
}

// The one meta-screen with a node runs its queue only when its node accepts; the stand-in
// declines, so the round it queues does not open.
// Entering the no-tree sequence starts a new tournament every time, then its round opens.
TEST_F(TournamentWalkTest, TheNoTreeTournamentStartsATournamentAndPlaysItsRound) {
  // Replaces the real tournament manager and counts the starts, which is all that this test needs
  // from it.
  struct Starts : BaseTournamentManager {
    void StartNewTournament() override { ++started; }
    int started = 0;
  } tournaments;
  // Published before the manager is set up, as a sticky event, so that the provider is already
  // there when the node asks for it.
  bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournaments));
  Navigation::Manager manager(std::make_shared<RAVazuruzud::QFScreenFlow>());
  manager.Setup();
  EXPECT_NE(dynamic_cast<Navigation::TournamentMetaScreenNode*>(manager.GetNode("TournamentNoTreeMetaScreen")), nullptr);
  bus().Publish(NavigationChannel::Open(std::make_shared<QF::TournamentNoTreeMetaScreen>()));
  Step();
  EXPECT_EQ(tournaments.started, 1);
  EXPECT_EQ(Attached("round"), 1);
  // The sticky event holds a pointer to the local object above, which ends with this test, so it
  // has to leave the bus here. The checks before it are EXPECTs, which go on after a failure and
  // still reach this line.
  bus().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>();
}

// The detective-magic scene: its empty queues hand control straight back to the game, and a
// closed game screen ends the start queue, so the root starts a new game.
TEST_F(TournamentWalkTest, TheDetectiveMagicGameComesBackAfterEachEmptyQueueAndAfterItCloses) {
  RecordingNode game{"game", journal};
  // Published before Setup, so the recorder takes the place of the flow's own game node, in the
  // same way as the round recorder of the fixture.
  bus().Publish(std::make_shared<StickyChannel::RegisterNode>("GameScreen", &game));
  // Kept in a variable because the test needs the flow again at the end, to get at the screen
  // object that its start queue opened.
  auto flow = std::make_shared<Orlun::OrlunDetectiveMagicScreenFlow>();
  Navigation::Manager manager(flow);
  manager.Setup();
  using OC = Orlun::OrlunNavigationChannel;
  bus().Publish(NavigationChannel::Open(std::make_shared<OC::ApplicationRootScreen>()));
  Step();
  ASSERT_EQ(Attached("game"), 1);
  const std::vector<std::shared_ptr<QFScreen>> empty = {std::make_shared<OC::OrlunGameMetaScreen>(),
                                                        std::make_shared<QF::GameEndMetaScreen>(),
                                                        std::make_shared<QF::DashboardEventPopupMetaScreen>()};
  for (const std::shared_ptr<QFScreen>& meta : empty) {
    SCOPED_TRACE(meta->name());
    // Cleared for each queue so that the comparison is exact: one resume and nothing else. A game
    // that was detached and attached anew would leave other entries.
    journal->clear();
    bus().Publish(NavigationChannel::Open(meta));
    Step();
    EXPECT_EQ(*journal, (Strings{"Resume:game"}));
  }
  // The board's start screens are the full Orlun flow's: the manager refuses them.
  EXPECT_THROW(manager.OpenNode(std::make_shared<QF::GameStartMetaScreen>(), {}, nullptr), std::exception);
  journal->clear();
  // Closes the flow's own object, the first in the start queue, and not a new screen of the same
  // type. With it the queue has nothing left, and control goes back to the root, which opens the
  // game again.
  bus().Publish(NavigationChannel::Close(flow->GetScreens().at("ApplicationStartMetaScreen")[0]));
  Step();
  // The journal was cleared just before the close, so this one attachment belongs to the new game
  // and not to the one opened at the start.
  EXPECT_EQ(Attached("game"), 1) << "a new game screen";
  EXPECT_EQ(std::count(journal->begin(), journal->end(), "Deattach:game"), 1);
}

}  // namespace
}  // namespace Quenfold::Testing
