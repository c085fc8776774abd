/*
 * Runs the automatic player on dealt or hand-built boards and checks which moves it sends, when it
 * spends magic and what ends its loop. Run sets the deal, adds a payload log, then builds and
 * starts the helper; Start plays its moves before it returns, so tests can check the results right
 * after. The helper's moves are told apart in the log by their source, and GetMoveMagicUsage lists
 * the move counts at which magic was spent.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/player_helper/player_helper.h"
#include "core/util/exceptions.h"
#include "round/board/aids/aids_fixture.h"

namespace Quenfold::AidsTest {
namespace {

using BoardV2::PlayerHelper;

class PlayerHelperTest : public AidsTest {
 protected:
  // The flag is static and outlives the fixture, so it is cleared here to keep one test's setting
  // out of the next.
  ~PlayerHelperTest() override { PlayerHelper::testOverrideChangeRandomUseMagic = false; }

  // Runs the helper on a freshly dealt board, as the Orlun set-up does; the round gives the board
  // the shuffle it was dealt from.
  PlayerHelper& Run(PlayerAutoHintStrategyOptions options, int deal = 11, std::optional<ShuffleModel> shuffle = {}) {
    board = &MakeAidedBoard(deal, Options{});
    // Has to come before Start, because the shuffle's scenario can decide when magic is spent.
    if (shuffle) board->SetDeal(RoundDeal{shuffle, {}});
    log = &AddPayloadLog(*board);
    helper = static_cast<PlayerHelper*>(
        board->managers->AddComponent(std::make_unique<PlayerHelper>(board, std::move(options))));
    // The member is assigned before this call, so a test can go on using the helper when Start
    // throws.
    helper->Start();
    return *helper;
  }
  int Played(MovePayload::Type type) const {
    int count = 0;
    for (auto& e : log->From(MovePayload::Source::PlayerHelper)) count += e.type == type;
    return count;
  }

  SolitaireBoardModel* board = nullptr;
  PayloadLog* log = nullptr;
  PlayerHelper* helper = nullptr;
};

TEST_F(PlayerHelperTest, WithTheDefaultsItPlaysHintMovesAndSpendsNoMagic) {
  PlayerHelper& helper = Run({});
  // Card turns that the moves cause carry their source too; they are not moves of their own.
  std::size_t played = 0;
  for (auto& e : log->From(MovePayload::Source::PlayerHelper)) played += e.type != MovePayload::Type::FaceUp;
  EXPECT_GT(played, 5u);
  EXPECT_LE(played, 50u);
  EXPECT_EQ(helper.GetMagicUsed(), 0);
  EXPECT_EQ(Played(MovePayload::Type::Magic), 0);
  EXPECT_TRUE(logs.Contains("Starting with player level : 0"));
  EXPECT_TRUE(log->From(MovePayload::Source::Hint).empty()) << "hints are shown, never applied";
}

TEST_F(PlayerHelperTest, MagicIsConsideredAtMultiplesOfItsStepWithTheLevelsChance) {
  struct Case {
    int level;
    std::vector<int> used;  // with the seeded rolls of seed 5
    const char* logged;
  };
  for (const Case& c : {Case{0, {50, 100}, "50 -> AI Action is UseMagic, probability = "},
                        Case{100, {}, "50 -> AI UseMagic failed, probability = "}}) {
    PlayerAutoHintStrategyOptions options;
    options.useMagic = true;
    options.playerLevel = c.level;
    // A fixed seed repeats the same rolls, so the expected move counts hold on each run.
    options.randomSeed = 5;
    // High enough that deck turns do not end the loop before the magic steps are reached.
    options.deckResetMaxCount = 100;
    PlayerHelper& helper = Run(options);
    if (c.level == 0) {
      EXPECT_EQ(helper.GetMoveMagicUsage(), c.used);
    } else {
      // A level of 100 turns the first chance into 0, which always fails.
      EXPECT_TRUE(helper.GetMoveMagicUsage().empty() || helper.GetMoveMagicUsage().front() != 50);
    }
    EXPECT_TRUE(logs.Contains(c.logged)) << c.level;
    // The first chance is 100 less the level and not below 0: level 0 gives 100, level 100 gives
    // 0.
    EXPECT_EQ(helper.GetPlayerMagicUsage(50, false, nullptr).Probability, std::max(0, 100 - c.level));
  }
  EXPECT_TRUE(logs.Contains(" > 0"));
}

TEST_F(PlayerHelperTest, ScenariosDecideMagicWithoutChance) {
  struct Case {
    const char* scenario;
    std::vector<int> used;
  };
  for (const Case& c : {Case{"A", {}}, Case{"B", {50}}, Case{"C", {100}}, Case{"D", {50, 100}},
                        Case{"E", {100, 101, 101}}, Case{"F", {50, 100, 101, 101}}, Case{"Z", {}}}) {
    PlayerAutoHintStrategyOptions options;
    options.useMagic = true;  // needed for the extra magic only
    // These come after the limit of 100 operations and are listed at 101. Scenario E spends one at
    // 100 and then two extra, so three in all; C stops after the one at 100.
    options.extraMagicOperationCount = 2;
    options.deckResetMaxCount = 100;
    options.maxOperationCount = 100;
    PlayerHelper& helper = Run(options, 11, ShuffleModel(11, std::string(c.scenario)));
    EXPECT_EQ(helper.GetMoveMagicUsage(), c.used) << c.scenario;
    EXPECT_EQ(helper.GetMagicUsed(), static_cast<int>(c.used.size()));
  }
}

TEST_F(PlayerHelperTest, MissingChancesAndAMissingStrategyRaise) {
  PlayerAutoHintStrategyOptions options;
  options.useMagic = true;
  // Makes move 30 the first at which magic is considered, and there is no chance defined for it.
  options.magicOperationsCount = 30;
  try {
    Run(options);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Magic chance not implemented from 30th move!");
  }
  EXPECT_THROW(helper->GetPlayerExtraMagicUsage(3, false, nullptr), Exception);
  try {
    helper->GetPlayerExtraMagicUsage(0, false, nullptr);
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Magic chance not implemented for 0th extra magic move!");
  }
  EXPECT_TRUE(helper->GetPlayerExtraMagicUsage(9, true, nullptr).CanUse) << "ignored chances always pass";

  // Without a hint strategy the constructor itself throws, before Start could be called.
  SolitaireBoardModel& bare = MakeAidedBoard(3, Options{.hintManager = false});
  try {
    PlayerHelper unused(&bare, {});
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "PlayerHelper initialized before hint strategy, move init after hint!");
  }
}

TEST_F(PlayerHelperTest, TheDeckTurnLimitEndsTheLoop) {
  PlayerAutoHintStrategyOptions options;
  options.deckResetMaxCount = 0;
  // Far above what is needed, so that the deck limit and not the operation count ends the loop.
  options.maxOperationCount = 1000;
  Run(options);
  EXPECT_EQ(Played(MovePayload::Type::DrawDeckReset), 0);
  EXPECT_TRUE(logs.Contains("Ai exiting because we reached deck reset limit"));
}

TEST_F(PlayerHelperTest, TheDeckIsTurnedBackAtTheEnd) {
  PlayerAutoHintStrategyOptions options;
  options.resetDeckAtEnd = true;
  options.maxOperationCount = 6;  // three draws or moves
  Run(options);
  auto& state = State(*board);
  EXPECT_EQ(state.GetDiscardPileCardsCount(), 0);
  for (const CardPtr& card : state.GetDrawPile().cards) EXPECT_EQ(card->face, Card::Face::Down);
}

TEST_F(PlayerHelperTest, PuzzleMovesPutTheLowestTableauAndHighestFoundationCardsIntoTheDrawPile) {
  for (bool withFoundation : {false, true}) {
    PlayerAutoHintStrategyOptions options;
    options.maxOperationCount = -1;  // no hint moves, only the puzzle moves
    options.doExtraMoves = true;
    board = &MakeAidedBoard(2, Options{});
    ClearBoard(*board);
    auto& state = State(*board);
    // Walks a copy of the list, because the body removes cards from the pile itself.
    for (const CardPtr& card : CardList(state.GetInitialPile().cards)) {
      state.GetInitialPile().RemoveCard(card.get());
      state.GetDrawPile().AddCard(card);
    }
    Place(*board, Suit::Spade, Value::Nine, Tableau(*board, 1), Card::Face::Up);
    Place(*board, Suit::Heart, Value::Eight, Tableau(*board, 1), Card::Face::Up);
    Place(*board, Suit::Club, Value::Four, Tableau(*board, 3), Card::Face::Up);
    Place(*board, Suit::Diamond, Value::Three, Tableau(*board, 3), Card::Face::Up);
    // Lower than the Three of Diamonds, yet the Three is the card expected to move: a tableau with
    // a single face-up card is passed over.
    Place(*board, Suit::Club, Value::Two, Tableau(*board, 5), Card::Face::Up);  // one face-up card only
    if (withFoundation) {
      Place(*board, Suit::Heart, Value::Ace, state.GetFoundation(Suit::Heart), Card::Face::Up);
      Place(*board, Suit::Spade, Value::Ace, state.GetFoundation(Suit::Spade), Card::Face::Up);
      // Makes spades the higher foundation, so the Two and not an Ace is taken.
      Place(*board, Suit::Spade, Value::Two, state.GetFoundation(Suit::Spade), Card::Face::Up);
    }
    int drawBefore = state.GetDrawPileCardsCount();
    PlayerHelper helper(board, options);
    helper.Start();
    CardPtr three = FindCard(*board, Suit::Diamond, Value::Three);
    EXPECT_EQ(state.GetDrawPile().cards.front(), three) << "to the bottom";
    EXPECT_EQ(three->face, Card::Face::Down);
    if (withFoundation) {
      CardPtr two = FindCard(*board, Suit::Spade, Value::Two);
      // The Three went in first, so the middle is taken of one card more: 44 cards before make 45,
      // and the Two lands at index 22.
      EXPECT_EQ(state.GetDrawPile().GetCardIndex(two.get()), (drawBefore + 1) / 2);
      EXPECT_EQ(two->face, Card::Face::Down);
      EXPECT_EQ(state.GetDrawPileCardsCount(), drawBefore + 2);
    } else {
      EXPECT_EQ(state.GetDrawPileCardsCount(), drawBefore + 1);
    }
  }
}

}  // namespace
}  // namespace Quenfold::AidsTest
