/*
 * Checks the tester that plays the user's side of a classic round by itself: when it is wanted,
 * the tableau it deals, and what it does to the opponent and the final scores. It is wanted only
 * in a debug build with the environment switch set to "1", so the fixture arranges both before a
 * test opens the screen. The round is then observed through the two boards and the players'
 * managers and game data.
 */
#include "classic_board/game/game_tester.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "classic_board/auto_end/auto_end_manager.h"
#include "classic_board/card.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/game/classic_round_fixture.h"
#include "core/base/game_object_helper.h"
#include "platform/system/application.h"
#include "round/game_channel.h"
#include "round/players/player_game_data.h"
#include "round/players/player_managers.h"

namespace Quenfold::ClassicRoundTest {
namespace {

// The classic game screen of a development build asked for the tester by the environment.
class GameTesterTest : public ClassicRound {
 protected:
  void SetUp() override {
    ClassicRound::SetUp();
    platform::Application::SetDebugBuildForTests(true);
    setenv(GameTester::kEnvironmentSwitch, "1", 1);
  }
  void TearDown() override {
    // The switch is an environment variable of the whole process, so it is removed again to keep
    // later tests free of the tester.
    unsetenv(GameTester::kEnvironmentSwitch);
    ClassicRound::TearDown();
  }
  void StartRound() {
    Practice(11);
    Open();
    StepUntilSetUp();
    game->StartGame();
    StepCounted(2);
  }
  // Foundations and the discard pile are left out, so the sum drops both when a card goes home and
  // when one is drawn. An unchanged sum means the opponent did neither.
  std::size_t OpponentCardsInPlay() {
    std::size_t count = 0;
    for (const CardPileModel* pile : BoardOf(opponent.get())->pilesTableau) count += pile->cards.size();
    return count + BoardOf(opponent.get())->pileDraw->cards.size();
  }
};

TEST_F(GameTesterTest, TheUserDealsTheTestTableauPlaysAloneWithoutAutoEndAndTheStoppedRoundIsADraw) {
  StartRound();
  ASSERT_NE(GameObjectHelper::FindChildRecursive(screen, "GameTester"), nullptr);
  RAVazuruzud::SolitaireBoardModel* board = BoardOf(user);
  ASSERT_NE(board, nullptr);
  // Four kings in the fifth column mark the test tableau.
  ASSERT_EQ(board->pilesTableau[4]->cards.size(), 4u);
  for (const RAVazuruzud::Card* king : board->pilesTableau[4]->cards) EXPECT_EQ(king->Value(), RAVazuruzud::CardValue::KING);
  // With 40 of the 52 cards in the draw pile, 12 remain for the rest of the board. A usual
  // Klondike deal leaves 24 in the draw pile.
  EXPECT_EQ(board->pileDraw->cards.size(), 40u);
  EXPECT_EQ(board->pilesTableau[0]->cards.back()->Value(), RAVazuruzud::CardValue::ACE);
  // The opponent deals as usual.
  EXPECT_NE(BoardOf(opponent.get())->pilesTableau[4]->cards.size(), 4u);

  ASSERT_NE(user->managers->autoEndManager, nullptr);
  EXPECT_FALSE(user->managers->autoEndManager->isEnabled);
  const std::size_t before = OpponentCardsInPlay();
  StepCounted(600);
  EXPECT_EQ(OpponentCardsInPlay(), before) << "the stopped opponent sent cards home";

  // The scores differ on purpose: 37 for the opponent afterwards shows that the user's score was
  // copied to the opponent, and not the other way round.
  user->gameData->SetPlayerScore(37);
  opponent->gameData->SetPlayerScore(80);
  EventBus::Instance().Publish(GameChannel::StopGame());
  EXPECT_EQ(opponent->gameData->GetPlayerScore(), 37);
}

TEST_F(GameTesterTest, WithoutTheSwitchOrInAReleaseBuildTheScreenHasNoTester) {
  for (bool debugBuild : {true, false}) {
    SCOPED_TRACE(debugBuild);
    platform::Application::SetDebugBuildForTests(debugBuild);
    // The first pass is a debug build without the switch. The setenv at the end of the pass puts
    // it back, so the second pass is a release build with the switch on, and each condition is
    // shown to be needed.
    if (debugBuild) unsetenv(GameTester::kEnvironmentSwitch);
    EXPECT_FALSE(GameTester::WantedOnScreens());
    setenv(GameTester::kEnvironmentSwitch, "1", 1);
  }
  platform::Application::SetDebugBuildForTests(true);
  // The switch is present but "0", so its value counts and not just its presence.
  setenv(GameTester::kEnvironmentSwitch, "0", 1);
  EXPECT_FALSE(GameTester::WantedOnScreens());
  setenv(GameTester::kEnvironmentSwitch, "1", 1);
  EXPECT_TRUE(GameTester::WantedOnScreens());
}

}  // namespace
}  // namespace Quenfold::ClassicRoundTest
