/*
 * Plays the computer opponent's engine against simulated time and checks when it moves, tries
 * magic, gives up and changes its level. A typical test builds the boards, makes the engine,
 * starts both sides and runs to a time after the start, then reads the move log and the times of
 * the stuck reports. Others skip the start and call the engine directly after setting scores or
 * options. Remote settings are overwritten before the boards are built, and a prepared layout is
 * placed before the engine is made.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "board/model/board_channel.h"
#include "core/bus/debug_channel.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "economy/shop_type.h"
#include "round/opponents/opponent_fixture.h"

namespace Quenfold::AidsTest {
namespace {

using State = PlayerAutoControllerBoardV2State;

class OpponentEngineTest : public OpponentTest {
 protected:
  void TearDown() override {
    // The override is static, so it is cleared here, or later tests would keep its fixed outcome.
    PlayerAutoControllerBoardV2::testOverrideChangeRandomUseMagic = false;
    OpponentTest::TearDown();
  }

  // Every tableau pile a face-down card under a red top that goes nowhere, no ace up, nothing to
  // draw; the discard pile holds `discard` red court cards that fit nowhere either.
  void LockedBoard(int discard) {
    // All seven tops are red, three to nine, so none can go on another, and no pile is empty to
    // take a king. The suits alternate, hearts on even piles and diamonds on odd ones, and the
    // hidden cards are clubs, so no card is placed twice. The discard count must be 0 to 3, as
    // there are only three spare cards.
    ClearBoard(*opponent);
    const Value tops[] = {Value::Three, Value::Four, Value::Five, Value::Six, Value::Seven, Value::Eight, Value::Nine};
    const Value downs[] = {Value::Ten, Value::Jack, Value::Queen, Value::King, Value::Two, Value::Three, Value::Four};
    for (int i = 0; i < 7; ++i) {
      Place(*opponent, Suit::Club, downs[i], Tableau(*opponent, i), Card::Face::Down);
      Place(*opponent, i % 2 ? Suit::Diamond : Suit::Heart, tops[i], Tableau(*opponent, i), Card::Face::Up);
    }
    const Value spare[] = {Value::King, Value::Queen, Value::Jack};
    for (int i = 0; i < discard; ++i) {
      Place(*opponent, Suit::Diamond, spare[i], State(*opponent).GetDiscardPile(), Card::Face::Up);
    }
  }
  // Allows two frames on either side, because events happen only on whole steps.
  static bool Within(float value, float low, float high) { return value >= low - 2 * kFrame && value <= high + 2 * kFrame; }
};

// A delay at level 17 lies between 1.24 and 1.4 s. The first move is therefore due 2.24 to 2.4 s
// after the start, and each later one 2.48 to 2.8 s plus a frame after the one before.
TEST_F(OpponentEngineTest, AtLevel17TheFirstHintComesAfterASecondAndEveryMoveAfterTwoDelaysAndAFrame) {
  Build(17);
  MakeEngine();
  StartBoth();
  RunUntil(startedAt + 20.0f);
  const std::vector<PayloadLog::Entry> moves = Moves();
  ASSERT_GE(moves.size(), 5u);
  // Found at 1 s, played one move delay later.
  EXPECT_TRUE(Within(moves[0].time - startedAt, 1.0f + 1.24f, 1.0f + 1.4f)) << moves[0].time - startedAt;
  for (std::size_t i = 1; i < moves.size(); ++i) {
    if (moves[i].time == moves[i - 1].time) continue;  // a deck reset plays its steps together
    EXPECT_TRUE(Within(moves[i].time - moves[i - 1].time, 2 * 1.24f + kFrame, 2 * 1.4f + kFrame))
        << "move " << i << ": " << moves[i].time - moves[i - 1].time;
  }
  EXPECT_EQ(ai->state, State::Playing);
  EXPECT_TRUE(stuckAt.empty());
}

TEST_F(OpponentEngineTest, MagicChanceFollowsHowFarTheOpponentTrails) {
  Build(17);
  MakeEngine();
  struct Case {
    std::int64_t userScore;
    std::int32_t probability;
    bool everUsed;
  };
  // The opponent's score stays 0, so the user's score is the gap. The rows sit on the edges: 4
  // gives no chance, 5 and 14 give 15, 15 gives 25, and a lead of 30 gives none.
  const Case cases[] = {{4, 0, false}, {5, 15, true}, {14, 15, true}, {15, 25, true}, {-30, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.userScore);
    Scores(c.userScore, 0);
    int used = 0;
    for (int i = 0; i < 2000; ++i) {
      const MagicUsage usage = ai->GetPlayerMagicUsage(false);
      EXPECT_EQ(usage.Probability, c.probability);
      used += usage.CanUse;
    }
    // A chance of 15 lets through the 16 draws from 0 to 15, a rate of 0.16; 25 gives 0.26. Over
    // 2000 draws the standard deviation is at most about 0.01, so the tolerance of 0.03 is roughly
    // three of them.
    if (c.everUsed) {
      // A draw of 0 to 99 at or below the chance.
      EXPECT_NEAR(used / 2000.0, (c.probability + 1) / 100.0, 0.03);
    } else {
      EXPECT_EQ(used, 0);
    }
    // Forcing skips the draw but still reports the chance that the scores give, even when it is 0.
    const MagicUsage forced = ai->GetPlayerMagicUsage(true);
    EXPECT_TRUE(forced.CanUse);
    EXPECT_EQ(forced.Probability, c.probability);
  }
  // An empty budget outranks forcing, and the reported chance drops to 0 whatever the scores are.
  ai->options.localMagic = 0;
  const MagicUsage none = ai->GetPlayerMagicUsage(true);
  EXPECT_FALSE(none.CanUse);
  EXPECT_EQ(none.Probability, 0);
}

TEST_F(OpponentEngineTest, MagicIsTriedEvery50OperationsUntilTheBudgetIsSpent) {
  Build(17);
  MakeEngine();
  SetStarted(*opponent, true);
  // A gap of 10 falls in the range with a chance of 15, which is the value expected in both events
  // below.
  Scores(10, 0);
  std::vector<std::int32_t> chances;
  EventBus::Instance().AddListener<BoardChannel::MagicAtChanceActionEvent>(
      this, [&chances](BoardChannel::MagicAtChanceActionEvent& e) { chances.push_back(e.probabilityToUseMagic); });
  PlayerAutoControllerBoardV2::testOverrideChangeRandomUseMagic = true;
  const std::int32_t operations[] = {49, 50, 51, 75, 100, 150};
  std::vector<bool> used;
  for (std::int32_t operation : operations) {
    // The count is written by hand, and the engine is never run, so each call sees exactly this
    // number. 50 and 100 are multiples of the interval and succeed; 49, 51 and 75 are not; 150 is,
    // but comes after the budget is gone.
    ai->operationCount = operation;
    used.push_back(ai->TryToUseMagic());
  }
  // The listener holds a reference to a local vector, so it must be gone before the test returns.
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
  // Two uses spend the default budget; the third check finds none left.
  EXPECT_EQ(used, (std::vector<bool>{false, true, false, false, true, false}));
  EXPECT_EQ(ai->GetMagicUsed(), 2);
  EXPECT_EQ(ai->GetMoveMagicUsage(), (std::vector<std::int32_t>{50, 100}));
  EXPECT_EQ(chances, (std::vector<std::int32_t>{15, 15}));

  // Without a magic component, or with an interval of 0, nothing is tried.
  ai->options.localMagic = 2;
  ai->options.nrOfOperationsToUseMagic = 0;
  ai->operationCount = 200;
  EXPECT_FALSE(ai->TryToUseMagic());
}

// One locked board: its level, the cards on the discard pile, and the range in seconds after the
// start in which the single stuck report must fall.
struct SuggestionCase {
  const char* name;
  std::int32_t level;
  int discard;
  bool playsDeckReset;
  float stuckAfterStartAtLeast;
  float stuckAfterStartAtMost;
};

class MagicSuggestionTest : public OpponentEngineTest, public testing::WithParamInterface<SuggestionCase> {};

TEST_P(MagicSuggestionTest, MagicSuggestionsBecomeDrawsAndTheFourthEndsPlayWithOneStuckReport) {
  const SuggestionCase& c = GetParam();
  Build(c.level);
  LockedBoard(c.discard);
  MakeEngine();
  StartBoth();
  // Past the latest report expected: at level 17 that is 1 + 8 * 1.4 + 75 * 1.4 = 117.2 s. The
  // time left over would also reveal a second report.
  RunUntil(startedAt + 130.0f);
  EXPECT_EQ(ai->deckResetTriggeredCount, 4);
  // Asserted because the next check reads the first element.
  ASSERT_EQ(stuckAt.size(), 1u);
  EXPECT_TRUE(Within(stuckAt[0] - startedAt, c.stuckAfterStartAtLeast, c.stuckAfterStartAtMost))
      << stuckAt[0] - startedAt;
  bool deckReset = false;
  for (const PayloadLog::Entry& e : Moves()) {
    // The suggestions count towards giving up, yet none of them may reach the board as a magic
    // move, and the budget stays untouched.
    EXPECT_NE(e.type, MovePayload::Type::Magic);
    deckReset = deckReset || e.type == MovePayload::Type::DrawDeckReset;
  }
  EXPECT_EQ(deckReset, c.playsDeckReset);
  EXPECT_EQ(ai->GetMagicUsed(), 0);
}

// At level 50 the 75 pretend delays end before 90 s after the start, at level 17 after it.
INSTANTIATE_TEST_SUITE_P(
    Boards, MagicSuggestionTest,
    testing::Values(SuggestionCase{"both piles empty: nothing to play", 50, 0, false, 90.0f, 90.0f},
                    SuggestionCase{"one card on the discard pile: a deck reset, then its draw", 50, 1, true, 90.0f, 90.0f},
                    SuggestionCase{"level 17 pretends longer than 90 s", 17, 0, false, 1.0f + 4 * 1.24f + 75 * 1.24f,
                                   1.0f + 8 * 1.4f + 75 * 1.4f}),
    [](const testing::TestParamInfo<SuggestionCase>& info) { return std::to_string(info.index); });

TEST_F(OpponentEngineTest, APauseBeforeTheStartIsIgnoredAndAStopWhilePausedReportsStuckAtTheNextStep) {
  Build(17);
  MakeEngine();
  // Nothing is playing yet, so the state stays Stopped instead of becoming Paused, and the later
  // start works as usual.
  EventBus::Instance().Publish(GameChannel::PauseGame());
  EXPECT_EQ(ai->state, State::Stopped);
  StartBoth();
  EXPECT_EQ(ai->state, State::Playing);
  RunUntil(startedAt + 5.0f);
  EventBus::Instance().Publish(GameChannel::PauseGame());
  EXPECT_EQ(ai->state, State::Paused);
  const std::size_t movesWhenPaused = Moves().size();
  RunUntil(startedAt + 12.0f);
  // A hint already found may still be played once; nothing after it.
  EXPECT_LE(Moves().size(), movesWhenPaused + 1);
  const std::size_t movesBeforeStop = Moves().size();
  EventBus::Instance().Publish(GameChannel::StopGame());
  EXPECT_EQ(ai->state, State::Stopped);
  const float stoppedAt = Now();
  RunUntil(startedAt + 20.0f);
  ASSERT_EQ(stuckAt.size(), 1u);
  // The report waits for the delay in progress, at most 1.4 s at this level, plus two frames of
  // slack.
  EXPECT_LE(stuckAt[0] - stoppedAt, 1.4f + 2 * kFrame);
  EXPECT_EQ(Moves().size(), movesBeforeStop);
  // Stopped engines start again only from Start.
  EventBus::Instance().Publish(GameChannel::ResumeGame());
  EXPECT_EQ(ai->state, State::Stopped);
}

TEST_F(OpponentEngineTest, TheDynamicLevelBuffsWhileTrailingAndDebuffsWhileLeading) {
  opponentModule.dynamic_ai_level.OverwriteValue("true");
  Build(17);
  MakeEngine();
  std::vector<int> published;
  EventBus::Instance().AddListener<DebugChannel::AILevel>(
      this, [&published](DebugChannel::AILevel& e) { published.push_back(e.dynamicModifier); });
  StartBoth();
  struct Row {
    std::int64_t userScore;
    std::int64_t opponentScore;
    DynamicLevelState state;
    std::int32_t level;
  };
  // The rows run in order and each depends on the state left by the one before. A gap of 12
  // switches the state, and it holds down to a gap of 1, ending only at 0. The level moves by 8
  // from 17, to 25 or 9.
  const Row steps[] = {
      {11, 0, DynamicLevelState::Neutral, 17},  {12, 0, DynamicLevelState::Buffed, 25},
      {1, 0, DynamicLevelState::Buffed, 25},    {0, 0, DynamicLevelState::Neutral, 17},
      {0, 12, DynamicLevelState::Debuffed, 9},  {0, 1, DynamicLevelState::Debuffed, 9},
      {0, 0, DynamicLevelState::Neutral, 17},
  };
  for (const Row& s : steps) {
    SCOPED_TRACE(testing::Message() << s.userScore << " to " << s.opponentScore);
    Scores(s.userScore, s.opponentScore);
    EXPECT_EQ(ai->dynamicLevelState, s.state);
    EXPECT_EQ(ai->GetPlayerLevel(true, false), s.level);
    // The next delay is the new level's.
    const auto [low, high] = ai->options.allLevelTimings.at(s.level);
    const float delay = ai->GetRandomMoveTime();
    EXPECT_TRUE(delay >= low && delay <= high) << delay;
  }
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
  // Seven rows give four events: one is sent only when the state changes, so the first neutral row
  // and the rows that keep a state are silent.
  EXPECT_EQ(published, (std::vector<int>{8, 0, -8, 0}));
}

TEST_F(OpponentEngineTest, ARaisedMaxLevelPlaysLevelsPastTheTimingTableWithTheLastLevelsDelays) {
  opponentModule.dynamic_ai_level.OverwriteValue("true");
  // Lifts the cap above the last level in the timing table, which is what makes level 66 possible.
  opponentModule.max_level.OverwriteValue("70");
  Build(66);
  MakeEngine();
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, PlayerAutoControllerBoardV2::kMissingLevelError));
  EXPECT_FLOAT_EQ(ai->options.minMaxTimings.at("min_move"), 0.14f);
  EXPECT_FLOAT_EQ(ai->options.minMaxTimings.at("max_move"), 0.16f);
  EXPECT_EQ(ai->GetPlayerLevel(true, false), 66);
  // 66 + 8 would be 74, so the result shows the cap of 70 being applied after the modifier.
  ai->dynamicAiLevelModifier = 8;
  EXPECT_EQ(ai->GetPlayerLevel(true, false), 70);
  // Making the engine already logged this error, so the log is emptied to show that the next call
  // logs it again.
  logs.Clear();
  float delay = ai->GetRandomMoveTime();
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, PlayerAutoControllerBoardV2::kMissingLevelError));
  EXPECT_TRUE(delay >= 0.14f && delay <= 0.16f) << delay;

  ai->dynamicAiLevelModifier = -8;  // 58 is in the table
  logs.Clear();
  delay = ai->GetRandomMoveTime();
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0u);
  EXPECT_TRUE(delay >= 0.21f && delay <= 0.23f) << delay;

  ai->dynamicAiLevelModifier = 0;
  // Level 66 is still missing, so the fallback applies. Removing a level from inside the table as
  // well as the last one separates the entry count from the highest level left.
  ai->options.allLevelTimings.erase(50);
  ai->options.allLevelTimings.erase(65);
  delay = ai->GetRandomMoveTime();
  // The entry whose level is the table's size: 63 once two levels are gone.
  EXPECT_TRUE(delay >= 0.16f && delay <= 0.18f) << delay;
}

TEST_F(OpponentEngineTest, BoughtTimeStopsTheOpponentWhoseStuckReportIsThenIgnored) {
  Build(17, true, true);
  MakeEngine();
  StartBoth();
  RunUntil(startedAt + 4.0f);
  ASSERT_EQ(ai->state, State::Playing);
  // The event carries a finished narrow-loss shop with a true result, which stops the opponent at
  // once.
  auto shop = std::make_shared<QFIAP::ShopModel>(QFIAP::ShopType::narrowLoss());
  EventBus::Instance().Publish(ShopChannel::ShopModalFinished(shop, true));
  EXPECT_EQ(ai->state, State::Stopped);
  const std::size_t moves = Moves().size();
  RunUntil(startedAt + 10.0f);
  EXPECT_EQ(Moves().size(), moves);
  EXPECT_EQ(stuckAt.size(), 1u);
  // The report was sent, but the shared end-of-round manager did not start its timer for it.
  EXPECT_FALSE(shared.endgameManager->timerAlreadyStarted);
}

}  // namespace
}  // namespace Quenfold::AidsTest
