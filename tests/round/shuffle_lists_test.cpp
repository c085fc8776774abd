#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "board/support/klondike_solver.h"
#include "platform/system/resources.h"
#include "round/deals/shuffle_id_distribution.h"
#include "round/shuffle_model.h"
#include "shuffle_lists/deal_lists.h"
#include "shuffle_lists/deal_solver.h"

namespace Quenfold::BoardTest {
namespace {

using ShuffleLists::DealLayout;
using ShuffleLists::DealSolver;
using ShuffleLists::Verdict;

class ShuffleListsTest : public BoardTest {};

// The list maker deals on its own; its layouts must be the board's.
TEST_F(ShuffleListsTest, TheListMakerDealsAsTheBoardDoes) {
  for (std::int32_t deal : {1, 16, 599, 123456, -7}) {
    SCOPED_TRACE(deal);
    auto board = MakeBoard(deal);
    const ShuffleLists::Layout layout = DealLayout(deal);
    for (std::size_t i = 0; i < 7; ++i) {
      const auto& pile = Tableau(*board, static_cast<int>(i));
      ASSERT_EQ(pile.cards.size(), layout.tableau[i].size());
      for (std::size_t k = 0; k < pile.cards.size(); ++k) {
        EXPECT_EQ(KlondikeSolver::CodeOf(*pile.cards[k]), layout.tableau[i][k]);
        EXPECT_EQ(pile.cards[k]->face == Card::Face::Up, k + 1 == pile.cards.size());
      }
    }
    const auto& draw = State(*board).GetDrawPile().cards;
    ASSERT_EQ(draw.size(), layout.stock.size());
    for (std::size_t k = 0; k < draw.size(); ++k) EXPECT_EQ(KlondikeSolver::CodeOf(*draw[k]), layout.stock[k]);
  }
}

// Each shipped list is read whole, and the first of its deals that the solver settles quickly is
// what the list claims (a small budget never changes a verdict, it only leaves more unsettled).
TEST_F(ShuffleListsTest, ShippedListsHoldTheDealsTheyClaim) {
  ShuffleIdDistribution shipped;
  for (const ShuffleLists::DealList& list : ShuffleLists::EmptyDealLists()) {
    SCOPED_TRACE(list.name);
    const ShuffleModel::ShuffleType type = [&] {
      for (ShuffleModel::ShuffleType t : ShuffleModel::kTypes) {
        if (ShuffleModel::ListName(t) == list.name) return t;
      }
      ADD_FAILURE() << "no deal type for the list";
      return ShuffleModel::ShuffleType::FourK;
    }();
    const int count = shipped.GetIdCount(type, false);
    ASSERT_EQ(count, static_cast<int>(list.capacity));
    std::vector<std::int32_t> numbers;
    for (int line = 1; line <= count; ++line) numbers.push_back(shipped.ReadShuffleAtLine(line, type).GetValue());

    DealSolver solver;
    bool settled = false;
    for (std::size_t i = 0; i < 10 && !settled; ++i) {
      const Verdict verdict = solver.Solve(DealLayout(numbers[i]), 10000);
      if (verdict.outcome == Verdict::Outcome::Unknown) continue;
      settled = true;
      EXPECT_TRUE(list.fits(verdict)) << "deal " << numbers[i];
    }
    EXPECT_TRUE(settled);
  }
}

// Positions with known answers.
TEST(DealSolverTest, WinsAndLossesOfKnownDeals) {
  DealSolver solver;
  // Deal 16 is won by taps alone (the board's own full-round test plays it).
  EXPECT_EQ(solver.Solve(DealLayout(16), ShuffleLists::kNodeBudget).outcome, Verdict::Outcome::Won);

  // Seven black tops that fit nowhere, no Ace in sight and no deck: not a single move.
  const std::vector<ShuffleLists::Code> tops = {2 * 4 + 0, 4 * 4 + 0, 6 * 4 + 0, 8 * 4 + 0, 2 * 4 + 3, 4 * 4 + 3, 6 * 4 + 3};
  ShuffleLists::Layout blocked;
  std::size_t pile = 0;
  for (ShuffleLists::Code c = 0; c < 52; ++c) {
    if (std::find(tops.begin(), tops.end(), c) != tops.end()) continue;
    blocked.tableau[pile++ % 7].push_back(c);
  }
  for (std::size_t i = 0; i < 7; ++i) blocked.tableau[i].push_back(tops[i]);
  const Verdict lost = solver.Solve(blocked, ShuffleLists::kNodeBudget);
  EXPECT_EQ(lost.outcome, Verdict::Outcome::Lost);
  EXPECT_EQ(lost.mostCardsHome, 0);
}

}  // namespace
}  // namespace Quenfold::BoardTest
