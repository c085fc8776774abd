#include <gtest/gtest.h>

#include <cstdint>

#include "round/opponents/opponent_fixture.h"
#include "support/allocation_counter.h"

// The sanitizers bring their own allocator: there is nothing to count under them.
#if QF_COUNTS_ALLOCATIONS
#include "support/opponent_path_counter.h"

namespace Quenfold::AidsTest {
namespace {

class OpponentMoveAllocationTest : public OpponentTest {
 protected:
  struct Played {
    std::int64_t moves = 0;
    std::int64_t allocations = 0;
    std::int64_t lastMoves = 0;
  };

  // One round of the fastest opponent to its end; the boards go when it is over.
  Played PlayRound() {
    Build(50);
    // The fixture's own record of the moves is not the path's.
    log->entries.reserve(4096);
    MakeEngine();
    auto* path = opponent->managers->AddComponent<OpponentPathCounter>(opponent);
    StartBoth();
    auto* data = Get<BoardV2::PlayerGameDataBoardV2>(*opponent);
    for (int frame = 0; frame < 36000 && !data->IsStuck() && data->CardsSent < 52; ++frame) Step();
    const Played played{static_cast<std::int64_t>(Moves().size()) - path->magicMoves - path->lastMoves,
                        path->allocations, path->lastMoves};
    shared.Release();
    opponent->Release();
    Step(2);
    opponentOwned.reset();
    opponent = nullptr;
    return played;
  }
};

// The copies of the piles a move leaves behind come from a stock the first round fills: a later
// round's moves take no heap on their way through the board, the engine and the scorer, the
// first scoring move and the first question for each component of the new board included. The
// move that sends the last card closes the round and is counted apart.
TEST_F(OpponentMoveAllocationTest, AfterTheFirstRoundTheOpponentsMovesTakeNoHeap) {
  PlayRound();
  PlayRound();
  const Played played = PlayRound();
  ASSERT_GT(played.moves, 30);
  EXPECT_EQ(played.allocations, 0) << played.moves << " moves";
}

}  // namespace
}  // namespace Quenfold::AidsTest

#endif
