/*
 * Checks the Orlun flow in two stages: the queues it builds by itself, then the screens known to a
 * Manager that was set up with it. The first test compares queue names, screen order, arguments
 * and layers; the second walks the same map and asks the manager about every name in it. Both are
 * plain tests without a fixture object, so they call the static ResetNavigation themselves before
 * building a flow.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/manager.h"
#include "navigation/core/node.h"
#include "navigation/core/qf_screen.h"
#include "navigation/flows/xpromo_interstitial_screen.h"
#include "navigation/navigation_fixture.h"
#include "navigation/orlun/orlun_screen_flow.h"

namespace Quenfold::Testing {
namespace {

using Strings = std::vector<std::string>;

// Reduces a queue to its screen names in order, so one EXPECT_EQ checks both content and sequence.
Strings Names(const Navigation::IScreenFlow::ScreenQueue& queue) {
  Strings names;
  for (const auto& screen : queue) names.push_back(screen->name());
  return names;
}

TEST(OrlunScreenFlow, BuildsTheEightQueuesInTheirOrder) {
  NavigationTest::ResetNavigation();
  Orlun::OrlunScreenFlow flow;
  const auto& screens = flow.GetScreens();
  Strings keys;
  // Keys are collected in iteration order, so the comparison also fails when a queue is added or
  // moved.
  for (const auto& [name, queue] : screens) keys.push_back(name);
  EXPECT_EQ(keys, (Strings{"ApplicationStartMetaScreen", "DashboardEventPopupMetaScreen", "GameEndMetaScreen",
                           "GameStartMetaScreen", "MagicShopMetaScreen", "NewGameShopMetaScreen",
                           "OrlunGameMetaScreen", "PowerShopMetaScreen"}));
  const auto& start = screens.at("ApplicationStartMetaScreen");
  EXPECT_EQ(Names(start), (Strings{"SplashScreenLoaderScreen", "NaggingScreen", "MyAccountScreen",
                                   "XPromoInterstitialScreen", "NewLeaderboardMenuScreen", "UpgradeScreen",
                                   "OrlunScreen"}));
  // Indexes follow the name list above: 2 is MyAccountScreen. any_cast<bool> throws
  // std::bad_any_cast unless the argument is held as exactly a bool.
  EXPECT_EQ(std::any_cast<bool>(start[2]->args), true);
  EXPECT_EQ(start[6]->screenType, Navigation::ScreenType::Screen);
  EXPECT_EQ(start[4]->screenType, Navigation::ScreenType::Modal);
  EXPECT_EQ(Names(screens.at("GameEndMetaScreen")),
            (Strings{"WelcomeGiftScreen", "OrlunTransitionRoundEndScreen", "OrlunLeaderboardScreen",
                     "XPromoInterstitialScreen", "NewLeaderboardMenuScreen", "UpgradeScreen"}));
  // The promo screen sits at index 3 of both queues; its placement zone tells the start-up use
  // from the one after a round.
  EXPECT_EQ(std::any_cast<XPromoArgs>(start[3]->args).placementZone, XPromoArgs::kInterstitialStartApp);
  EXPECT_EQ(std::any_cast<XPromoArgs>(screens.at("GameEndMetaScreen")[3]->args).placementZone,
            XPromoArgs::kInterstitialAfterRound);
  EXPECT_EQ(screens.at("GameStartMetaScreen").size(), 9u);
  EXPECT_EQ(Names(screens.at("OrlunGameMetaScreen")), Strings{"GameScreen"});
  // Every queued item opens as a plain screen, the round transitions too (their parameterless
  // form would make them meta-screens that open nothing).
  for (const auto& [name, queue] : screens) {
    // EXPECT lets the loop go on after a mismatch, so one run names every offending screen with
    // its queue.
    for (const auto& screen : queue) EXPECT_FALSE(screen->IsMetaScreen) << name << " queues " << screen->name();
  }
  EXPECT_EQ(screens.at("GameStartMetaScreen")[5]->name(), "OrlunTransitionRoundStartScreen");
  EXPECT_EQ(screens.at("GameStartMetaScreen")[5]->screenType, Navigation::ScreenType::Modal);
}

TEST(OrlunScreenFlow, RegistersEveryScreenItsQueuesOfferBeforeTheStickyBufferDropsAny) {
  NavigationTest::ResetNavigation();
  auto flow = std::make_shared<Orlun::OrlunScreenFlow>();
  Navigation::Manager manager(flow);
  manager.Setup();
  for (const auto& [meta, queue] : flow->GetScreens()) {
    // A queue's own name is registered with a null node. The null alone would not show that the
    // name is known, so both calls are checked.
    EXPECT_TRUE(manager.IsRegistered(meta)) << meta;
    EXPECT_EQ(manager.GetNode(meta), nullptr) << meta;
    for (const auto& screen : queue) EXPECT_NE(manager.GetNode(screen->name()), nullptr) << screen->name();
  }
  EXPECT_NE(manager.GetNode("ApplicationRootScreen"), nullptr);
  EXPECT_EQ(manager.GetNode("ApplicationRootScreen")->GetFeatureSlug(), "application_root");
  EXPECT_NE(manager.GetNode("QuitMenuScreen"), nullptr);
  // Leaving an Orlun round asks the quit-app menu; the quit-round confirmation is the tournaments'.
  EXPECT_FALSE(manager.IsRegistered("QuitScreen"));
  EXPECT_FALSE(manager.IsRegistered("SettingsScreen"));
  EXPECT_FALSE(manager.IsRegistered("ProfileMenuScreen"));
}

}  // namespace
}  // namespace Quenfold::Testing
