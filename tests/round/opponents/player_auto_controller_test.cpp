/*
 * Tests the opponent's controller and the hint strategy inside it against a dealt board, run frame
 * by frame. StartGame on the event bus sets the strategy playing: it asks the hint engine, waits,
 * has the controller publish a move on the board's bus, and waits again. The tests watch both
 * ends, the questions through TimedHints and the moves through the board's bus. Some run the loop
 * for seconds on end, others call the controller or strategy directly with no loop at all. Each
 * test seats a deal first and makes the controller afterwards.
 */
#include "round/opponents/player_auto_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "round/opponents/classic_opponent_fixture.h"
#include "round/game_channel.h"
#include "round/opponents/player_auto_controller_hint_strategy.h"
#include "round/players/player_ai_level_helper.h"

namespace Quenfold::OpponentTest {
namespace {

using ControllerState = PlayerAutoControllerStrategyState;
using HintPowerUp::Hint;
using HintPowerUp::HintType;

// The hint engine of the seat, with the time of every question.
class TimedHints : public HintPowerUp::HintStrategy {
 public:
  TimedHints(RAVazuruzud::SolitaireBoardModel* board, std::function<float()> now)
      : HintStrategy(board), now_(std::move(now)) {}
  std::unique_ptr<Hint> getAvailableHint() override {
    asked.push_back(now_());
    if (onlyMagic) return Hint::GetMagicHint();
    return HintStrategy::getAvailableHint();
  }
  std::vector<float> asked;
  bool onlyMagic = false;

 private:
  std::function<float()> now_;
};

class PlayerAutoControllerTest : public OpponentTestBase {
 protected:
  void Seat(std::int32_t deal, std::int32_t level) {
    seat = std::make_unique<OpponentTest::Seat>(deal, level);
    hints = std::make_unique<TimedHints>(seat->board.get(), [this] { return Now(); });
    // The player's managers hold a bare pointer to `hints`, so the fixture keeps the engine alive.
    // It is swapped in before a controller is made, and the controller's questions then reach it.
    seat->player.managers->hintStrategy = hints.get();
  }
  PlayerAutoControllerHintStrategy& Strategy() {
    return static_cast<PlayerAutoControllerHintStrategy&>(*controller->controller);
  }
  // Deal 17 at level 50, its controller made, and the times of the controller's moves recorded.
  void SeatWithController() {
    Seat(17, 50);
    controller = std::make_unique<PlayerAutoController>(&seat->player, true);
    seat->board->myBus->AddListener<BoardChannel::MoveCardsFromPileToPile>(&times, [this](auto& e) {
      if (e.moveCardSource == Source::CONTROLLER) moved.push_back(Now());
    });
  }
  void Start() { EventBus::Instance().Publish(GameChannel::StartGame({user, &seat->player}, nullptr, nullptr)); }
  void Stop() { EventBus::Instance().Publish(GameChannel::StopGame()); }
  void TearDown() override {
    // The listener writes to `moved` through `this`, so it comes off the bus before the fixture
    // goes. The controller follows while its seat still exists.
    if (seat) seat->board->myBus->RemoveAllListeners(&times);
    controller.reset();
    OpponentTestBase::TearDown();
  }

  std::unique_ptr<OpponentTest::Seat> seat;
  std::unique_ptr<TimedHints> hints;
  std::unique_ptr<PlayerAutoController> controller;
  std::vector<float> moved;
  ListenerOwner times;
};

TEST_F(PlayerAutoControllerTest, FirstHintAfterOneSecondThenAMoveEveryTwoDelays) {
  SeatWithController();
  const float started = Now();
  Start();
  RunSeconds(10.0f);
  ASSERT_GE(hints->asked.size(), 5u);
  EXPECT_NEAR(hints->asked[0] - started, 1.0f, 2 * kFrame);
  // Level 50 waits 0.28 to 0.32 s a delay: a move follows its hint by one delay, the next by two.
  ASSERT_GE(moved.size(), 4u);
  EXPECT_GE(moved[0] - hints->asked[0], 0.28f - kFrame);
  EXPECT_LE(moved[0] - hints->asked[0], 0.32f + 2 * kFrame);
  for (std::size_t i = 1; i < 4; ++i) {
    // Two waits lie between moves, one before the next hint and one before the move itself: 2 *
    // 0.28 = 0.56 s at least and 2 * 0.32 = 0.64 s at most, plus frame rounding.
    EXPECT_GE(moved[i] - moved[i - 1], 0.56f - kFrame);
    EXPECT_LE(moved[i] - moved[i - 1], 0.64f + 2 * kFrame);
  }
  // The round's end disables it first: the stuck exit that follows marks nothing.
  Stop();
  RunSeconds(2.0f);
  EXPECT_FALSE(controller->isEnabled);
  EXPECT_EQ(Strategy().state, ControllerState::Stopped);
  EXPECT_FALSE(seat->player.gameData->IsStuck());
}

TEST_F(PlayerAutoControllerTest, MagicHintsDrawThenResetThenStuckNotBeforeTheMinimum) {
  Seat(17, 50);
  hints->onlyMagic = true;
  // Made enabled, because the draws below come before StartGame and a disabled controller drops
  // its moves; the loop would then never end.
  controller = std::make_unique<PlayerAutoController>(&seat->player, true);
  // Taken before the draws: with two cards left, the first two magic hints empty the pile and the
  // third resets it, which brings all of these back.
  const std::size_t drawn = seat->board->pileDraw->cards.size();
  // An empty draw pile: the draw becomes a deck reset.
  while (seat->board->pileDraw->cards.size() > 2) controller->DrawCard(nullptr);
  const float started = Now();
  Start();
  RunSeconds(5.0f);
  // Three magic hints below the limit of 4: three draws, the third on an empty pile a reset.
  EXPECT_EQ(seat->board->pileDraw->cards.size(), drawn);
  EXPECT_EQ(seat->deckResets, 1);
  EXPECT_EQ(Strategy().deckResetTriggeredCount, 4);
  EXPECT_FALSE(seat->player.gameData->IsStuck());
  // The time already run is taken off: after 5 s this adds 84.8 s and stops at 89.8 s, just short
  // of the 90 s minimum. The half second that follows crosses it.
  RunSeconds(90.0f - (Now() - started) - 0.2f);
  EXPECT_FALSE(seat->player.gameData->IsStuck());
  RunSeconds(0.5f);
  EXPECT_TRUE(seat->player.gameData->IsStuck());
  EXPECT_EQ(controller->state, PlayerAutoController::BoardOpponentState::STUCK);
}

TEST_F(PlayerAutoControllerTest, MagicChanceByScoreGap) {
  Seat(17, 10);
  controller = std::make_unique<PlayerAutoController>(&seat->player, false);
  PlayerAutoControllerHintStrategy& strategy = Strategy();
  ASSERT_GT(strategy.localMagic, 0);
  struct Case {
    std::int64_t user, opponent;
    std::int32_t chance;
  };
  // The chance goes by steps in the user's lead, not in proportion: leads of 15, 20 and 24 all
  // give 25, a lead of 10 gives 15 and one of 3 gives nothing. An opponent that is ahead gets 0.
  for (const Case c : {Case{20, 0, 25}, Case{15, 0, 25}, Case{24, 0, 25}, Case{0, 20, 0}, Case{10, 0, 15},
                       Case{1000, 0, 35}, Case{3, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.user) + " vs " + std::to_string(c.opponent));
    user->gameData->SetPlayerScore(c.user);
    seat->player.gameData->SetPlayerScore(c.opponent);
    // The argument true forces CanUse but leaves the chance as computed, so a case with chance 0
    // may still use magic here and not in the unforced call.
    EXPECT_EQ(strategy.GetPlayerMagicUsage(true).Probability, c.chance);
    EXPECT_TRUE(strategy.GetPlayerMagicUsage(true).CanUse);
    if (c.chance == 0) {
      EXPECT_FALSE(strategy.GetPlayerMagicUsage(false).CanUse);
    }
  }
  // About a quarter of the draws at 25 %.
  user->gameData->SetPlayerScore(20);
  seat->player.gameData->SetPlayerScore(0);
  int used = 0;
  for (int i = 0; i < 2000; ++i) used += strategy.GetPlayerMagicUsage(false).CanUse ? 1 : 0;
  // 2000 * 26 / 100 is 520, so between 440 and 600 uses pass.
  EXPECT_NEAR(used, 2000 * 26 / 100, 80);
  // An empty budget beats even the forced call.
  strategy.localMagic = 0;
  EXPECT_FALSE(strategy.GetPlayerMagicUsage(true).CanUse);
  EXPECT_EQ(strategy.GetPlayerMagicUsage(true).Probability, 0);
}

TEST_F(PlayerAutoControllerTest, MagicAtMultiplesOfTheOperationCount) {
  Seat(17, 50);
  seat->player.aiHelper->fixedDelayHintStrategy = 0.1f;
  controller = std::make_unique<PlayerAutoController>(&seat->player, true);
  // A static flag that outlives the test, so it is put back once the run is over. While set, the
  // random draw cannot turn magic down, which leaves the operation count and the budget to decide.
  BaseHintStrategy::testOverrideChangeRandomUseMagic = true;
  Strategy().nrOfOperationsToUseMagic = 6;
  Strategy().localMagic = 2;
  int atChance = 0;
  ListenerOwner chances;
  EventBus::Instance().AddListener<BoardChannel::MagicAtChanceActionEvent>(&chances, [&](auto&) { ++atChance; });
  Start();
  RunSeconds(6.0f);
  BaseHintStrategy::testOverrideChangeRandomUseMagic = false;
  // The budget of two is spent at the first two multiples of 6, each while a hint is pending.
  EXPECT_EQ(seat->magicAsked, 2);
  EXPECT_EQ(controller->GetMagicUsed(), 2);
  EXPECT_EQ(atChance, 2);
  ASSERT_EQ(controller->GetMoveMagicUsage().size(), 2u);
  EXPECT_EQ(controller->GetMoveMagicUsage()[0] % 6, 0);
  EXPECT_EQ(controller->GetMoveMagicUsage()[1] % 6, 0);
  EventBus::Instance().RemoveAllListeners(&chances);
}

TEST_F(PlayerAutoControllerTest, AnUnansweredCallbackGivesUpAfterFiveSeconds) {
  Seat(17, 50);
  seat->answerMagic = false;
  seat->player.aiHelper->fixedDelayHintStrategy = 0.1f;
  controller = std::make_unique<PlayerAutoController>(&seat->player, true);
  BaseHintStrategy::testOverrideChangeRandomUseMagic = true;
  Strategy().nrOfOperationsToUseMagic = 4;
  Strategy().localMagic = 1;
  Start();
  // The request falls within these 3 s. At 4.5 s the wait is therefore still under five seconds
  // and no move may come; by 6.5 s it has run out, the error is logged and play goes on.
  RunSeconds(3.0f);
  EXPECT_EQ(seat->magicAsked, 1);
  const std::size_t movesWhileWaiting = seat->moves.size();
  RunSeconds(1.5f);
  EXPECT_EQ(seat->moves.size(), movesWhileWaiting);
  RunSeconds(2.0f);
  BaseHintStrategy::testOverrideChangeRandomUseMagic = false;
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "did not call back in time"));
  EXPECT_GT(seat->moves.size(), movesWhileWaiting);
}

TEST_F(PlayerAutoControllerTest, ControllerOperations) {
  Seat(17, 10);
  controller = std::make_unique<PlayerAutoController>(&seat->player, false);
  RAVazuruzud::SolitaireBoardModel& b = *seat->board;
  int called = 0;
  auto count = [&] { ++called; };
  // Disabled: dropped, but the callback runs.
  Card* top = b.pilesTableau[0]->GetLastCard();
  controller->MoveCards({top}, b.pilesTableau[0], b.pilesTableau[1], count);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(seat->moves.empty());
  controller->Enable();
  // A draw turns the top card up and sends it to the discard pile.
  Card* drawn = b.pileDraw->GetLastCard();
  controller->DrawCard(count);
  EXPECT_EQ(b.pileDiscard->GetLastCard(), drawn);
  EXPECT_TRUE(drawn->IsFaceUp());
  EXPECT_EQ(controller->state, PlayerAutoController::BoardOpponentState::MOVE_CARD_TO_DISCARD);
  // One message object serves every move.
  const BoardChannel::MoveCardsFromPileToPile* first = &*controller->moveCardsFromPileToPile;
  controller->DrawCard(nullptr);
  EXPECT_EQ(&*controller->moveCardsFromPileToPile, first);
  EXPECT_EQ(called, 2);
  // Index moves carry their index.
  Card* back = b.pileDiscard->GetLastCard();
  controller->MoveCards(0, {back}, b.pileDiscard, b.pileDraw, count);
  EXPECT_EQ(b.pileDraw->GetFirstCard(), back);
  EXPECT_EQ(controller->moveCardsFromPileToPileAtIndex->toPileIndex, 0);
  // Stuck after all 52 cards: the state only.
  controller->cardsSentToFoundation = 52;
  controller->SetStuck(true, count);
  EXPECT_EQ(controller->state, PlayerAutoController::BoardOpponentState::STUCK);
  EXPECT_FALSE(seat->player.gameData->IsStuck());
  // With cards still to go home, the first argument decides: false leaves the player's stuck flag
  // alone, true sets it.
  controller->cardsSentToFoundation = 3;
  controller->SetStuck(false, count);
  EXPECT_FALSE(seat->player.gameData->IsStuck());
  controller->SetStuck(true, count);
  EXPECT_TRUE(seat->player.gameData->IsStuck());
  EXPECT_EQ(called, 6);
}

TEST_F(PlayerAutoControllerTest, StrategyStatesAndTimings) {
  Seat(17, 10);
  controller = std::make_unique<PlayerAutoController>(&seat->player, false);
  PlayerAutoControllerHintStrategy& strategy = Strategy();
  // Calls out of turn leave the state as it is and a line in the log. Pause and Resume need a
  // strategy that has started, so both are tried before Start.
  strategy.Pause();
  EXPECT_TRUE(logs.Contains("PlayerAutoControllerHintStrategy Pause but current state is Stopped"));
  strategy.Resume();
  EXPECT_TRUE(logs.Contains("PlayerAutoControllerHintStrategy Resume but current state is Stopped"));
  strategy.Start();
  strategy.Start();
  EXPECT_TRUE(logs.Contains("PlayerAutoControllerHintStrategy Start but current state is Playing"));
  strategy.Pause();
  EXPECT_EQ(strategy.state, ControllerState::Paused);
  strategy.Resume();
  EXPECT_EQ(strategy.state, ControllerState::Playing);
  strategy.Stop();
  strategy.Stop();
  EXPECT_TRUE(logs.Contains("PlayerAutoControllerHintStrategy Stop but current state is Stopped"));
  // A timing map without one of the six names.
  for (const char* missing : {"min_move", "max_move", "extra_fake_operations", "min_stuck_seconds", "min_start",
                              "max_start"}) {
    SCOPED_TRACE(missing);
    // A fresh copy for each name, so exactly one is missing each time.
    auto timings = seat->player.aiHelper->GetMinMaxTimingsHintStrategy(10);
    timings.erase(missing);
    try {
      PlayerAutoControllerHintStrategy broken(controller.get(), timings, nullptr, 1, {}, 1);
      ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), PlayerAutoControllerHintStrategy::kMissingTimings);
    }
  }
}

// A start right after a stop replaces the play loop that had not yet seen the stop: one loop
// plays, its moves two delays apart.
TEST_F(PlayerAutoControllerTest, AStartRightAfterAStopPlaysOneLoop) {
  SeatWithController();
  Start();
  RunSeconds(3.0f);
  controller->Stop();
  controller->Start();
  // Drops the moves from before the restart, so the gaps measured belong to the new loop alone. A
  // leftover loop would play in between and bring some gap below two delays.
  moved.clear();
  RunSeconds(8.0f);
  ASSERT_GE(moved.size(), 4u);
  for (std::size_t i = 1; i < moved.size(); ++i) EXPECT_GE(moved[i] - moved[i - 1], 0.56f - 2 * kFrame) << i;
}

TEST_F(PlayerAutoControllerTest, PausedRoundHoldsTheOpponent) {
  Seat(17, 50);
  controller = std::make_unique<PlayerAutoController>(&seat->player, true);
  Start();
  RunSeconds(3.0f);
  EventBus::Instance().Publish(GameChannel::PauseGame());
  // A move already under way may still land in this half second; the count is taken after it. At
  // no more than 0.64 s a move, the 5 s that follow would otherwise bring about seven.
  RunSeconds(0.5f);
  const std::size_t before = seat->moves.size();
  RunSeconds(5.0f);
  EXPECT_EQ(seat->moves.size(), before);
  EventBus::Instance().Publish(GameChannel::ResumeGame());
  RunSeconds(3.0f);
  EXPECT_GT(seat->moves.size(), before);
}

}  // namespace
}  // namespace Quenfold::OpponentTest
