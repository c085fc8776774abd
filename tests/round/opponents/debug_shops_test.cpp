/*
 * Runs the debug menu's shop commands by their path and compares the screens they ask for. A
 * command reaches DebugShops, which publishes an Open event on the global bus; the fixture's
 * listener turns it into a line of text. The same narrow-loss command is tried without a round,
 * during one and after one, because its effect depends on that.
 */
#include "round/debug/debug_shops.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "economy/shop/welcome_package_shop.h"
#include "economy/shop_type.h"
#include "economy/store/store_iap_initializer.h"
#include "navigation/core/navigation_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "round/game_channel.h"
#include "round/opponents/opponent_fixture.h"
#include "support/debug_menu.h"

namespace Quenfold::AidsTest {
namespace {

using State = PlayerAutoControllerBoardV2State;

// A head-to-head round against a playing opponent, with the shop commands in the scene; the
// screens asked for are noted with their argument.
class DebugShopsTest : public OpponentTest {
 protected:
  void SetUp() override {
    OpponentTest::SetUp();
    // Set before the component is made, because a component made in a release build lists no
    // commands. The step after its creation lets it start up.
    platform::Application::SetDebugBuildForTests(true);
    EventBus::Instance().AddListener<NavigationChannel::Open>(this, [this](NavigationChannel::Open& e) {
      std::string line = e.screen->name();
      // The pointer form of any_cast gives null for another type, so at most one of the two
      // suffixes is added. A screen opened with neither type of argument leaves its bare name,
      // which is how a forced opening is told from an ordinary one.
      if (const auto* type = std::any_cast<QFIAP::ShopType>(&e.args)) line += std::string(" ") + QFIAP::ShopType::TypeName(type->type);
      if (const auto* forced = std::any_cast<bool>(&e.args)) line += *forced ? " forced" : " not forced";
      opened.push_back(line);
    });
    debug = platform::SceneObject::Create("Debug")->AddComponent<DebugShops>();
    Step();
  }
  void TearDown() override {
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
    // The flag is static and one of the tests leaves it set, so it would otherwise carry over into
    // the next test.
    QFIAP::StoreIAP::StoreIAPInitializer::failNextValidation = false;
    OpponentTest::TearDown();
  }
  // The round starts with both players, as the head-to-head driver announces them.
  void StartHeadToHead() {
    Build(17, true, true);
    MakeEngine();
    StartBoth();
    // Published after both boards have started, and carries both players, so listeners can tell
    // who takes part.
    GameChannel::StartGame start({&player, &opponentPlayer}, user->myBus, nullptr, &game);
    EventBus::Instance().Publish(start);
  }
  BoardV2::PlayerGameDataBoardV2& Data(SolitaireBoardModel& board) { return *Get<BoardV2::PlayerGameDataBoardV2>(board); }

  DebugMenu menu;
  DebugShops* debug = nullptr;
  std::vector<std::string> opened;
};

// No round is started here, so the narrow-loss command opens its screen directly in the forced
// form.
TEST_F(DebugShopsTest, TheShopCommandsOpenTheirScreensAndSetTheirFlags) {
  struct Case {
    const char* command;
    const char* opens;
  };
  const Case cases[] = {
      {"Shops/Open narrow loss shop", "NarrowLossShopScreen forced"},
      {"Shops/Open default shop", "MagicShopScreen defaultShop"},
      {"Shops/Open zero shop", "MagicShopScreen zeroShop"},
      {"Shops/Open welcome shop", "MagicShopScreen welcomeShop"},
      {"Shops/Open convert in round", "ConvertDuringRoundScreen convertDuringRound"},
      {"Shops/Open shop", "MagicShopScreen defaultShop"},
      {"Shops/Open new game shop", "NewGameShopScreen newGameShop"},
      {"Shops/Open upsale shop", "UpsaleShopScreen upsaleShop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    opened.clear();
    menu.Run(c.command);
    // Comparing the whole list means exactly one screen for each command, not merely the right one
    // among others.
    EXPECT_EQ(opened, (std::vector<std::string>{c.opens}));
  }

  // Set to true first, so the command has something to clear.
  WelcomePackageShop::SetWelcomeShopModalShown(true);
  menu.Run("Shops/Set WelcomeShop Not Shown");
  EXPECT_FALSE(WelcomePackageShop::WasWelcomeShopModalShown());
  menu.Run("Shops/Next validation fail");
  EXPECT_TRUE(QFIAP::StoreIAP::StoreIAPInitializer::failNextValidation);
}

// 20 to 19 with the opponent halted: the user is stuck half a second later and the round's end
// asks for the narrow-loss shop on its own, without forcing it.
TEST_F(DebugShopsTest, InARoundTheNarrowLossCommandLosesTheRoundByOnePoint) {
  StartHeadToHead();
  RunUntil(startedAt + 3.0f);
  // The command must meet a playing opponent, or the later Stopped state would prove nothing.
  ASSERT_EQ(ai->state, State::Playing);
  opened.clear();
  menu.Run("Shops/Open narrow loss shop");
  Step();
  EXPECT_EQ(Data(*opponent).Score(), 20);
  EXPECT_EQ(Data(*user).Score(), 19);
  EXPECT_EQ(ai->state, State::Stopped);
  EXPECT_FALSE(Data(*user).IsStuck());
  // The limit of one second ends the loop if the user never gets stuck; the check after it then
  // fails instead of the test hanging.
  const float commandAt = Now();
  while (!Data(*user).IsStuck() && Now() < commandAt + 1.0f) Step();
  // One frame of slack, because the clock is read a step after the command ran.
  EXPECT_GE(Now() - commandAt, DebugShops::kStuckDelay - kFrame);
  EXPECT_TRUE(Data(*user).IsStuck());
  RunUntil(Now() + 3.0f);
  EXPECT_TRUE(Data(*opponent).IsStuck()) << "the halted opponent reports itself stuck";
  // The list was cleared before the command, so this is the only opening in the whole stretch, and
  // the missing suffix shows it was not forced.
  EXPECT_EQ(opened, (std::vector<std::string>{"NarrowLossShopScreen"}));
}

TEST_F(DebugShopsTest, AfterTheRoundTheNarrowLossShopIsForcedOpenAgainAndAReleaseBuildListsNothing) {
  StartHeadToHead();
  // Ends the round, after which the component no longer holds a local player and the command
  // leaves the scores alone.
  EventBus::Instance().Publish(GameChannel::StopGame());
  opened.clear();
  menu.Run("Shops/Open narrow loss shop");
  // Longer than the stuck delay, so a second, delayed opening would show up in the list.
  Step(60);
  EXPECT_EQ(opened, (std::vector<std::string>{"NarrowLossShopScreen forced"}));
  EXPECT_EQ(Data(*user).Score(), 0);
  EXPECT_EQ(debug->localPlayer, nullptr);

  platform::Application::SetDebugBuildForTests(false);
  // A separate menu for the release-build component, since the first one already holds the
  // commands listed in debug mode.
  DebugMenu release;
  platform::SceneObject::Create("Release")->AddComponent<DebugShops>();
  Step();
  EXPECT_TRUE(release.order.empty());
}

}  // namespace
}  // namespace Quenfold::AidsTest
