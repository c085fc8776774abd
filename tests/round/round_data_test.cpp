/*
 * Plays real deals through taps, undos and deck resets and checks the round data that a board
 * keeps for its player. A solver supplies the line of play, so a test can run until a condition
 * holds and then read the counters. Announcements reach the fixture through listeners on the
 * board's bus, and the tests compare them with the counters. The moment of the round's start
 * matters: a deck sent home before it is announced only when the round starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/support/klondike_solver.h"
#include "board/undo/undo_move_payload.h"
#include "round/board/aids/aids_fixture.h"
#include "round/players/player_game_data_board_v2.h"

namespace Quenfold::AidsTest {
namespace {


class RoundDataTest : public AidsTest {
 protected:
  // Subscribes before handing the board out, so announcements from here on are recorded. The
  // fixture's address is the listener key that RemoveAllListeners(this) matches later.
  SolitaireBoardModel& Board(std::int32_t deal, Options options = {.hintManager = false, .magic = false}) {
    SolitaireBoardModel& board = MakeAidedBoard(deal, options);
    board.myBus->AddListener<BoardChannel::PlayerSentAllCards>(this, [this](auto&) { ++allSent; });
    board.myBus->AddListener<BoardChannel::UserFinishedGame>(this, [this](BoardChannel::UserFinishedGame& e) {
      finished.push_back(e.finished4k);
    });
    return board;
  }
  // Dereferenced without a check, so the board must carry round data.
  static BoardV2::PlayerGameDataBoardV2& Data(SolitaireBoardModel& board) { return *Get<BoardV2::PlayerGameDataBoardV2>(board); }
  // Plays deal 16's line of taps and resets through the pipeline until `until` holds.
  template <class Until>
  void PlaySolution(SolitaireBoardModel& board, Until until) {
    // Solved from the state at the time of the call, so nothing else may move cards while the line
    // is played. A failed ASSERT here leaves only this helper, which is why callers check their
    // condition again afterwards.
    Quenfold::BoardTest::KlondikeSolver solver(State(board));
    auto moves = solver.Solve(50000);
    ASSERT_TRUE(moves.has_value());
    for (const auto& move : *moves) {
      // Tested before each move; when only the last move fulfils it, the loop simply runs out.
      if (until()) return;
      if (move.kind == Quenfold::BoardTest::KlondikeSolver::Move::Kind::ResetDeck) {
        ASSERT_TRUE(ResetDeck(board));
      } else {
        // The solver numbers cards by value first: card 6 is suit 6 % 4 = 2 and value 6 / 4 = 1.
        ASSERT_TRUE(Tap(board, FindCard(board, static_cast<Suit>(move.card % 4), static_cast<Value>(move.card / 4))));
      }
      Step();
    }
  }

  int allSent = 0;
  // A list and not a flag, so that a second ending would show.
  std::vector<bool> finished;
};

TEST_F(RoundDataTest, FoundationMovesAreCountedAndUndoneAndDealerMovesAreNot) {
  SolitaireBoardModel& board = Board(16);
  // The deal ran before StartGame and counted nothing.
  EXPECT_EQ(Data(board).CardsSent, 0);
  StartRound(board);
  PlaySolution(board, [&] { return Data(board).CardsSent > 0; });
  ASSERT_EQ(Data(board).CardsSent, 1);
  EXPECT_EQ(Data(board).deckResetCountSinceLastFoundationMove, 0);
  ASSERT_TRUE(Undo(board));
  Step(2);
  EXPECT_EQ(Data(board).CardsSent, 0);
}

TEST_F(RoundDataTest, DeckResetsAreCountedSinceTheLastFoundationMoveAndAnUndoneResetTakesOneOff) {
  SolitaireBoardModel& board = Board(1);
  StartRound(board);
  // Only draw pile cards are tapped, so no foundation move interferes with the count: it reads 1,
  // then 2, and the undo below brings it back to 1.
  for (int reset = 1; reset <= 2; ++reset) {
    while (State(board).GetDrawPileCardsCount() > 0) {
      ASSERT_TRUE(Tap(board, State(board).GetDrawPile().GetLastCard()));
      Step();
    }
    ASSERT_TRUE(ResetDeck(board));
    Step();
    EXPECT_EQ(Data(board).deckResetCountSinceLastFoundationMove, reset);
    EXPECT_EQ(Data(board).DeckResetCountSinceLastFoundationMove(), reset);
  }
  ASSERT_TRUE(Undo(board));
  Step(2);
  EXPECT_EQ(Data(board).deckResetCountSinceLastFoundationMove, 1);
}

TEST_F(RoundDataTest, StuckAndScoreAreAnnouncedOnEverySet) {
  SolitaireBoardModel& board = Board(1);
  int stuck = 0;
  std::vector<std::int64_t> scores;
  board.myBus->AddListener<BoardChannel::UserGotStuck>(this, [&](auto& e) {
    EXPECT_EQ(e.user, &player);
    ++stuck;
  });
  Data(board).OnScoreUpdated.push_back([&](std::int64_t s) { scores.push_back(s); });
  // Setting the same value again still announces it: two calls with true give two events, the call
  // with false gives none, and the score 5 arrives twice.
  Data(board).SetIsStuck(true);
  Data(board).SetIsStuck(true);
  Data(board).SetIsStuck(false);
  Data(board).SetScore(5);
  Data(board).SetScore(5);
  EXPECT_EQ(stuck, 2);
  EXPECT_EQ(scores, (std::vector<std::int64_t>{5, 5}));
  // The listener holds a reference to the local counter, so it has to go before the test body
  // ends.
  board.myBus->RemoveAllListeners(static_cast<const void*>(this));
}

TEST_F(RoundDataTest, EveryCardSentBeforeTheStartIsAnnouncedAtTheStart) {
  SolitaireBoardModel& board = Board(16);
  // Dealt but not started: moves are accepted while the announcement is held back in
  // disSendAllCardsBefore.
  SetDealt(board);
  PlaySolution(board, [&] { return Data(board).CardsSent == 52; });
  ASSERT_EQ(Data(board).CardsSent, 52);
  EXPECT_TRUE(Data(board).disSendAllCardsBefore);
  EXPECT_EQ(allSent, 0);
  StartRound(board);
  EXPECT_EQ(allSent, 1);
  EXPECT_FALSE(Data(board).disSendAllCardsBefore);
  board.myBus->RemoveAllListeners(static_cast<const void*>(this));
}

// A whole deal through the pipeline with the real round data: the player plays until no card is
// face down, auto-win plays the rest, the round data announces the last card and the board ends
// the round once. Nothing publishes a round message by hand.
TEST_F(RoundDataTest, AWonDealEndsTheRoundOnceThroughAutoWin) {
  SolitaireBoardModel& board = Board(16);
  auto& moves = AddPayloadLog(board);
  StartRound(board);
  PlaySolution(board, [&] { return Get<BoardV2::AutoWinBoardV2>(board)->isRunning(); });
  ASSERT_TRUE(Get<BoardV2::AutoWinBoardV2>(board)->isRunning());
  // At most 36,000 steps, so an auto-win that hangs fails the test instead of blocking it.
  for (int frame = 0; frame < 60 * 600 && finished.empty(); ++frame) Step();

  ASSERT_EQ(finished, std::vector<bool>{true});
  EXPECT_EQ(allSent, 1);
  EXPECT_EQ(Data(board).CardsSent, 52);
  EXPECT_FALSE(Get<BoardV2::AutoWinBoardV2>(board)->isRunning());
  // Auto-win is done: no more clicks on the empty draw slot.
  const std::size_t payloads = moves.entries.size();
  // An auto-win still at work would add payloads during these ten seconds.
  RunUntil(Now() + 10.0f);
  EXPECT_EQ(moves.entries.size(), payloads);
  EXPECT_EQ(finished.size(), 1u);
  board.myBus->RemoveAllListeners(static_cast<const void*>(this));
}

}  // namespace
}  // namespace Quenfold::AidsTest
