/*
 * Plays whole rounds through the real move pipeline and checks that no payload is left out of its
 * pool. One round follows a line found by the solver and must fill the foundations; the other taps
 * pseudo-random cards over many boards, where moves may be refused. Both take the count of active
 * payloads before the first board is made and compare it at the end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "board/board_fixture.h"
#include "board/model/board_channel.h"
#include "board/support/klondike_solver.h"

namespace Quenfold::BoardTest {
namespace {

class FullRoundTest : public BoardTest {
 protected:
  // A code is value * 4 + suit: 51 gives suit 3 and value 12.
  static CardPtr CardOf(BoardV2::SolitaireBoardModel& board, KlondikeSolver::Code code) {
    return FindCard(board, static_cast<PlayingCard::Suit>(code % 4), static_cast<PlayingCard::Value>(code / 4));
  }
};

// Deal 16 is won by taps and deck resets alone; the solver finds the line, the real pipeline and
// rules play it.
TEST_F(FullRoundTest, AKnownDealIsPlayedToAllFourFoundations) {
  const int activeBefore = MovePayload::ObjectPool::ActiveCount<MovePayload>();
  auto board = MakeBoard(16);
  int faceDownMessages = 0;
  bool sawNoFaceDownLeft = false;
  board->myBus->AddListener<BoardChannel::CheckFaceDownCards>(this, [&](BoardChannel::CheckFaceDownCards& e) {
    ++faceDownMessages;
    sawNoFaceDownLeft = sawNoFaceDownLeft || !e.hasFaceDownCards;
  });

  KlondikeSolver solver(State(*board));
  auto moves = solver.Solve(50000);
  ASSERT_TRUE(moves.has_value());

  for (std::size_t i = 0; i < moves->size(); ++i) {
    SCOPED_TRACE(i);
    const auto& move = (*moves)[i];
    if (move.kind == KlondikeSolver::Move::Kind::ResetDeck) {
      ASSERT_TRUE(ResetDeck(*board));
    } else {
      // The tap names a card and no target, so the solver's line holds only while the board sends
      // each card where the solver expects.
      ASSERT_TRUE(Tap(*board, CardOf(*board, move.card)));
    }
    Step();
  }

  for (const auto& pile : State(*board).GetFoundations()) {
    const auto& foundation = static_cast<const Pile::Foundation&>(*pile);
    ASSERT_EQ(foundation.Count(), 13);
    for (int v = 0; v < 13; ++v) {
      const auto* card = foundation.cards[static_cast<std::size_t>(v)]->AsPlayingCard();
      EXPECT_EQ(card->suit, foundation.suit);
      EXPECT_EQ(static_cast<int>(card->value), v);
      EXPECT_EQ(card->face, Card::Face::Up);
    }
  }
  for (const auto& pile : State(*board).GetTableauPiles()) EXPECT_EQ(pile->Count(), 0);
  EXPECT_EQ(State(*board).GetDrawPile().Count() + State(*board).GetDiscardPile().Count(), 0);
  EXPECT_GT(faceDownMessages, 0);
  EXPECT_TRUE(sawNoFaceDownLeft);

  // The listener captures locals that are destroyed before board, so it is removed by hand.
  board->myBus->RemoveAllListeners(static_cast<const void*>(this));
  Step(2);
  EXPECT_EQ(MovePayload::ObjectPool::ActiveCount<MovePayload>(), activeBefore);
}

// Thousands of moves over many boards, dealt, played by a seeded chooser with deck resets,
// released and thrown away: every payload goes back to its pool and (under the sanitizer
// build) nothing leaks.
TEST_F(FullRoundTest, ALongScriptedRoundReturnsEveryPayload) {
  std::uint32_t rng = 12345;
  auto next = [&rng] {
    rng = rng * 1103515245u + 12345u;
    // The first value from seed 12345 is 21468, a multiple of 3, so the first move draws from the
    // stock.
    return (rng >> 16) & 0x7FFF;
  };
  const int activeBefore = MovePayload::ObjectPool::ActiveCount<MovePayload>();
  int processed = 0;
  // Each board adds 400 moves, so the loop ends after 15 boards, deals 100 to 114.
  for (int dealNumber = 100; processed < 6000; ++dealNumber) {
    auto board = MakeBoard(dealNumber);
    for (int move = 0; move < 400; ++move) {
      BoardV2::BoardState& state = State(*board);
      std::vector<CardPtr> candidates;
      for (const auto& pile : state.GetTableauPiles()) {
        for (const auto& card : pile->cards) {
          if (card->face == Card::Face::Up) candidates.push_back(card);
        }
      }
      if (state.GetDiscardPile().Count() > 0) candidates.push_back(state.GetDiscardPile().GetLastCard());
      const std::uint32_t pick = next();
      if (!candidates.empty() && pick % 3 != 0) {
        // The result is ignored: a refused tap still counts as a move.
        Tap(*board, candidates[pick % candidates.size()]);
      } else if (state.GetDrawPile().Count() > 0) {
        Tap(*board, state.GetDrawPile().GetLastCard());
      } else {
        ResetDeck(*board);
      }
      ++processed;
      if (move % 7 == 0) Step();
    }
    board->Release();
  }
  Step(2);
  EXPECT_EQ(MovePayload::ObjectPool::ActiveCount<MovePayload>(), activeBefore);
  // Active and free together must make up the whole pool, so a payload lost from both counts shows
  // here.
  EXPECT_EQ(MovePayload::ObjectPool::FreeCount<MovePayload>(), MovePayload::kPoolSize - activeBefore);
  EXPECT_FALSE(logs.Contains("pool is empty"));
}

}  // namespace
}  // namespace Quenfold::BoardTest
