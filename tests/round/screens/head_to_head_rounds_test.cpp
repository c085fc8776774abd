#include <gtest/gtest.h>

#include <string>

#include "board_view/debug/board_player_no_auto_end.h"
#include "round/result_type.h"
#include "round/screens/head_to_head_screen_fixture.h"

namespace Quenfold::Testing {
namespace {

// Whole rounds of the duel headless on the stepped clock, a tournament each: half with the
// debug builds' automatic player in the round's scene, half with the user idle, the opponent at
// levels 1, 17 and 50. Every round ends once with a result the tournament manager takes, and an
// idle user never wins.
TEST_F(HeadToHeadScreenTest, TwoHundredRoundsEachEndOnceWithTheTournamentsResult) {
  platform::Application::SetDebugBuildForTests(true);
  // A shorter countdown keeps the idle rounds short; the rounds are played as they come.
  timerModule.end_game_timer_duration.OverwriteValue("20");
  timerModule.end_game_soon_duration.OverwriteValue("5");
  int userWins = 0, autoPlayed = 0;
  for (int round = 0; round < 200; ++round) {
    const int level = round % 3 == 0 ? 1 : (round % 3 == 1 ? 17 : 50);
    const bool autoPlayer = round % 2 == 0;
    SCOPED_TRACE("round " + std::to_string(round) + " level " + std::to_string(level) +
                 (autoPlayer ? " automatic player" : " idle user"));
    tournaments->ResetCooldown();
    tournaments->StartNewTournament();
    you->SetLevel(level, false);
    const std::size_t finishedBefore = finishes.size();
    const int roundEndsBefore = roundEnds;
    GameSDR1BoardV2& driver = OpenScreen();
    if (autoPlayer) screen.Get()->AddComponent<BoardPlayer_NoAutoEnd>();
    ASSERT_TRUE(RunUntilFinished(0.25f, 1200.0f)) << "the round never ended";
    // Five seconds more: no second end.
    for (int i = 0; i < 20; ++i) engine().Tick(0.25f);
    ASSERT_EQ(finishes.size(), finishedBefore + 1) << "one end a round";
    EXPECT_EQ(roundEnds, roundEndsBefore + 1);
    const std::shared_ptr<IEndGameResult>& result = finishes.back();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(tournaments->GetGameResult(), result) << "the tournament took the round's result";
    EXPECT_EQ(driver.GetOpponentBoard()->player->GetLevel(false), level);
    if (result->IsAnyWin()) {
      ++userWins;
      EXPECT_TRUE(autoPlayer) << "an idle user won";
    }
    autoPlayed += autoPlayer ? 1 : 0;
    CloseScreen();
  }
  EXPECT_EQ(autoPlayed, 100);
  // The automatic player spends magic until auto-win finishes its board.
  EXPECT_GT(userWins, 50);
}

}  // namespace
}  // namespace Quenfold::Testing
