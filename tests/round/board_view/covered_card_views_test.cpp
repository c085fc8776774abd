#include <gtest/gtest.h>

#include <vector>

#include "round/board_view/board_view_fixture.h"

namespace Quenfold::BoardViewTest {
namespace {

class CoveredCardViewsTest : public BoardSceneTest {
 protected:
  // Which card views of the pile are in the scene, bottom first.
  std::vector<bool> ShownIn(Pile& pile) {
    std::vector<bool> shown;
    for (const CardPtr& card : pile.cards) shown.push_back(ViewOf(card).GetSceneObject()->ActiveSelf());
    return shown;
  }
  // Only the top two of `count` cards.
  static std::vector<bool> TopTwoOf(int count) {
    std::vector<bool> shown(static_cast<std::size_t>(count), count <= 2);
    for (int i = count - 2; i < count; ++i) {
      if (i >= 0) shown[static_cast<std::size_t>(i)] = true;
    }
    return shown;
  }
};

TEST_F(CoveredCardViewsTest, StackedPilesKeepOnlyTheirTopTwoViewsAndFansKeepAll) {
  Open(1);
  EXPECT_EQ(ShownIn(Draw()), TopTwoOf(24));
  for (int i = 0; i < 7; ++i) EXPECT_EQ(ShownIn(Tableau(i)), std::vector<bool>(static_cast<std::size_t>(i + 1), true));
  // Drawn cards pile up on the discard pile: one, two, then the third covers the first.
  for (int drawn = 1; drawn <= 4; ++drawn) {
    Click(Grip(ViewOf(Draw().cards.back())));
    EXPECT_EQ(ShownIn(Discard()), TopTwoOf(drawn)) << drawn;
    EXPECT_EQ(ShownIn(Draw()), TopTwoOf(24 - drawn)) << drawn;
  }
  ExpectWholeBoardLaidOut();
}

}  // namespace
}  // namespace Quenfold::BoardViewTest
