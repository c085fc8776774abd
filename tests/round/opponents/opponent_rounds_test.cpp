#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "round/game_channel.h"
#include "round/opponents/classic_opponent_fixture.h"
#include "round/opponents/player_auto_controller.h"
#include "round/opponents/player_auto_controller_hint_strategy.h"
#include "round/players/player_ai_level_helper.h"

namespace Quenfold::OpponentTest {
namespace {

class OpponentRoundsTest : public OpponentTestBase {};

// Whole rounds on the stepped clock with every wait at its shortest: the opponent plays its deal
// to the end, once, and every card stays on the board.
TEST_F(OpponentRoundsTest, TwoHundredRoundsAtThreeLevels) {
  int played = 0, finished = 0, stuck = 0, totalMoves = 0, onFoundations = 0;
  for (int round = 0; round < 200; ++round) {
    const std::int32_t level = round % 3 == 0 ? 1 : (round % 3 == 1 ? 17 : 50);
    SCOPED_TRACE("round " + std::to_string(round) + " level " + std::to_string(level));
    Seat seat(1000 + round, level);
    seat.player.aiHelper->fixedDelayHintStrategy = 0.0f;
    PlayerAutoController controller(&seat.player, true);
    auto& strategy = static_cast<PlayerAutoControllerHintStrategy&>(*controller.controller);
    strategy.minMaxTimings["min_stuck_seconds"] = 0.0f;
    strategy.minMaxTimings["extra_fake_operations"] = 0.0f;
    EventBus::Instance().Publish(GameChannel::StartGame({user, &seat.player}, nullptr, nullptr));
    int frames = 0;
    while (controller.state != PlayerAutoController::BoardOpponentState::STUCK && frames < 20000) {
      Step();
      ++frames;
    }
    ASSERT_LT(frames, 20000);
    const std::size_t moves = seat.moves.size();
    Step(30);
    EXPECT_EQ(seat.moves.size(), moves) << "the opponent played on after its end";
    ExpectMapExact(*seat.board);
    const bool allHome = seat.CardsOnFoundations() == 52;
    if (!allHome) {
      EXPECT_TRUE(seat.player.gameData->IsStuck());
    }
    totalMoves += static_cast<int>(seat.moves.size());
    onFoundations += seat.CardsOnFoundations();
    (allHome ? finished : stuck) += 1;
    EventBus::Instance().Publish(GameChannel::StopGame());
    EXPECT_FALSE(controller.isEnabled);
    ++played;
  }
  EXPECT_EQ(played, 200);
  // The opponents really play: many moves a round, and cards go home.
  EXPECT_GT(totalMoves, 200 * 30);
  EXPECT_GT(onFoundations, 200 * 8);
  EXPECT_GT(finished, 0);
  EXPECT_GT(stuck, 0);
}

}  // namespace
}  // namespace Quenfold::OpponentTest
