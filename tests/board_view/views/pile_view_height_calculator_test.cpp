/*
 * Checks pile heights and card positions against numbers worked out by hand. MakePile builds a
 * pile from counts of face-down and face-up cards, and the calculator fans a tableau downwards, so
 * y is zero or negative. In the usual layout a card stands 0.1 * h = 20 below a face-down one, 100
 * below the first face-up one and 60 below any later one. The calculator's third number is a
 * height limit above which a tighter layout is used; zero sets no limit.
 */
#include "board_view/views/pile_view_height_calculator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/cards/pile.h"
#include "board/cards/playing_card.h"

namespace Quenfold {
namespace {

using BoardV2::Card;
using BoardV2::Pile;
using BoardV2::PlayingCard;

constexpr float h = 200.0f;
constexpr float pileHeight = 210.0f;

// A pile of `down` face-down cards under `up` face-up ones.
std::unique_ptr<Pile> MakePile(bool tableau, int down, int up) {
  std::unique_ptr<Pile> pile;
  if (tableau) {
    pile = std::make_unique<Pile::Tableau>(0);
  } else {
    pile = std::make_unique<Pile::DeckDiscard>();
  }
  for (int i = 0; i < down + up; ++i) {
    // Values start over after thirteen cards and the suit stays the same, so a pile here need not
    // be one a game could hold.
    auto card = std::make_shared<PlayingCard>(nullptr, PlayingCard::Suit::Heart,
                                              static_cast<PlayingCard::Value>(i % 13));
    card->face = i < down ? Card::Face::Down : Card::Face::Up;
    pile->AddCard(card);
  }
  return pile;
}

std::vector<float> Ys(const std::vector<platform::Vector3>& positions) {
  std::vector<float> ys;
  for (const auto& p : positions) ys.push_back(p.y);
  return ys;
}

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
  // A fatal check leaves just this helper, not the test that called it; it keeps the loop from
  // reading past the shorter list.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 0.01f) << "card " << i;
}

TEST(PileViewHeightCalculatorTest, HeightsOfTableauPiles) {
  struct Case {
    int down, up;
    float height;
  };
  // For three down and four up, 3 * 20 + 100 + 2 * 60 makes 280, so 490 with the pile's own 210.
  const Case cases[] = {
      {0, 0, pileHeight},                            // empty
      {0, 1, pileHeight},                            // one card
      {6, 1, pileHeight + 0.6f * h},                 // only the face-down steps
      {3, 4, pileHeight + 1.4f * h},                 // 0.3 + 0.5 + 0.6
      {0, 13, pileHeight + 0.5f * h + 3.3f * h},     // the second card, then eleven steps
  };
  for (const Case& c : cases) {
    PileViewHeightCalculator calculator(h, pileHeight, 0.0f);
    auto pile = MakePile(true, c.down, c.up);
    EXPECT_NEAR(calculator.GetPileHeight(*pile), c.height, 0.01f) << c.down << " down, " << c.up << " up";
  }
  PileViewHeightCalculator calculator(h, pileHeight, 0.0f);
  EXPECT_EQ(calculator.GetPileHeight(*MakePile(false, 0, 20)), pileHeight);  // only the tableau grows
}

TEST(PileViewHeightCalculatorTest, PositionsFanTableauPilesAndStackTheOthers) {
  PileViewHeightCalculator calculator(h, pileHeight, 0.0f);
  auto tableau = MakePile(true, 6, 1);
  ExpectNear(Ys(calculator.GetCardPositions(*tableau)), {0, -20, -40, -60, -80, -100, -120});
  EXPECT_FALSE(tableau->localCardPositionsAreDirty);

  auto upright = MakePile(true, 0, 4);
  ExpectNear(Ys(calculator.GetCardPositions(*upright)), {0, -100, -160, -220});

  auto discard = MakePile(false, 0, 20);
  const auto& stacked = calculator.GetCardPositions(*discard);
  ASSERT_EQ(stacked.size(), 20u);
  for (std::size_t i = 0; i < stacked.size(); ++i) {
    EXPECT_EQ(stacked[i].x, 0.0f);
    EXPECT_EQ(stacked[i].y, 0.0f);
    EXPECT_EQ(stacked[i].z, -10.0f * static_cast<float>(i));
  }
}

TEST(PileViewHeightCalculatorTest, TallPilesTakeTheTightLayout) {
  PileViewHeightCalculator calculator(h, pileHeight, 3.0f * h);
  // The usual height would be 210 + 40 + 100 + 8 * 60 = 830, over the limit of 600. In the tight
  // layout the face-down steps halve to 10, and the nine face-up cards after the first start at
  // -100 and go down by 300 / 9, about 33.3, to end near -366.7.
  auto pile = MakePile(true, 2, 10);
  const float s = -(1.5f * h / 9.0f);
  std::vector<float> expected{0.0f, -0.05f * h, -0.1f * h};
  float y = -0.5f * h;  // after the first face-up card
  for (int i = 0; i < 9; ++i) {
    expected.push_back(y);
    y += s;
  }
  ExpectNear(Ys(calculator.GetCardPositions(*pile)), expected);
  // Given the height just worked out, the layout is chosen the same way, over the limit or within.
  pile->MarkDirty();
  ExpectNear(Ys(calculator.GetCardPositions(*pile, calculator.GetPileHeight(*pile))), expected);
  auto low = MakePile(true, 2, 2);
  const std::vector<float> within = Ys(calculator.GetCardPositions(*low));
  // Without this the second call could hand back the cached positions and never use the height
  // passed in.
  low->MarkDirty();
  ExpectNear(Ys(calculator.GetCardPositions(*low, calculator.GetPileHeight(*low))), within);

  // One face-up card never uses the step.
  auto single = MakePile(true, 30, 1);
  const auto& positions = calculator.GetCardPositions(*single);
  EXPECT_NEAR(positions.back().y, -0.05f * h * 30.0f, 0.01f);
}

TEST(PileViewHeightCalculatorTest, CachedPositionsLastUntilThePileIsDirty) {
  PileViewHeightCalculator calculator(h, pileHeight, 0.0f);
  auto pile = MakePile(true, 1, 1);
  ExpectNear(Ys(calculator.GetCardPositions(*pile)), {0, -20});
  pile->cards.front()->face = Card::Face::Up;  // changed without marking the pile
  ExpectNear(Ys(calculator.GetCardPositions(*pile)), {0, -20});
  pile->MarkDirty();
  // Now both cards are face up, so the second stands 100 below the first in place of 20.
  ExpectNear(Ys(calculator.GetCardPositions(*pile)), {0, -100});
}

TEST(PileViewHeightCalculatorTest, DebugBoardsSpreadFaceDownCards) {
  DebugPileViewHeightCalculator calculator(h, pileHeight, 0.0f);
  EXPECT_EQ(calculator.cardDownYOffset, -0.5f * h);
  EXPECT_EQ(calculator.cardUpYOffset, -0.3f * h);
  auto pile = MakePile(true, 2, 1);
  // Two face-down steps of 0.5 * 200 put the last card at -200, where the usual layout has -40.
  ExpectNear(Ys(calculator.GetCardPositions(*pile)), {0, -100, -200});
}

}  // namespace
}  // namespace Quenfold
