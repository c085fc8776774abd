#include <gtest/gtest.h>

#include "platform/render/card_textures.h"
#include "platform/render/texture.h"

namespace {

using platform::CardTextures;

class CardTexturesTest : public ::testing::Test {
 protected:
  CardTexturesTest() { CardTextures::ResetForTests(); }
  ~CardTexturesTest() override { CardTextures::ResetForTests(); }
};

TEST_F(CardTexturesTest, EachCardAndSizeIsPaintedOnceAndOnlyWhenItsPixelsAreWanted) {
  const auto ace = CardTextures::Exact(2, 1, 70, 98);
  EXPECT_FALSE(ace->Painted());
  EXPECT_EQ(CardTextures::Exact(2, 1, 70, 98), ace);
  EXPECT_NE(CardTextures::Exact(2, 1, 71, 98), ace);
  EXPECT_NE(CardTextures::Exact(3, 1, 70, 98), ace);
  EXPECT_NE(CardTextures::Exact(2, 0, 70, 98), ace);
  // The back is one picture whatever suit is asked for.
  EXPECT_EQ(CardTextures::Exact(1, 0, 70, 98), CardTextures::Exact(3, 0, 70, 98));
  EXPECT_EQ(CardTextures::Count(), 4u);
  EXPECT_EQ(ace->Pixels().width, 70);
  EXPECT_TRUE(ace->Painted());
  // Sizes are kept in range.
  EXPECT_EQ(CardTextures::Exact(0, 5, 0, 99999)->Height(), CardTextures::kMaxSide);
}

TEST_F(CardTexturesTest, NearestReusesTheClosestKeptSizeOfTheSameCard) {
  const auto small = CardTextures::Exact(0, 13, 60, 84);
  const auto large = CardTextures::Exact(0, 13, 140, 196);
  CardTextures::Exact(1, 13, 100, 140);  // another card, closer in size
  EXPECT_EQ(CardTextures::Nearest(0, 13, 90, 126), small);
  EXPECT_EQ(CardTextures::Nearest(0, 13, 120, 168), large);
  EXPECT_EQ(CardTextures::Count(), 3u);
  const auto fresh = CardTextures::Nearest(2, 13, 90, 126);  // none kept: painted at that size
  EXPECT_EQ(fresh->Width(), 90);
  EXPECT_EQ(CardTextures::Count(), 4u);
}

TEST_F(CardTexturesTest, TheLeastRecentlyDrawnGoOnceTheBudgetIsFull) {
  CardTextures::SetBudget(3 * 100 * 140 * 4);
  const auto a = CardTextures::Exact(0, 1, 100, 140);
  const auto b = CardTextures::Exact(0, 2, 100, 140);
  const auto c = CardTextures::Exact(0, 3, 100, 140);
  EXPECT_EQ(CardTextures::Exact(0, 1, 100, 140), a);  // a is now the most recent
  CardTextures::Exact(0, 4, 100, 140);                // b goes
  EXPECT_EQ(CardTextures::Count(), 3u);
  EXPECT_LE(CardTextures::Bytes(), std::size_t{3 * 100 * 140 * 4});
  EXPECT_EQ(CardTextures::Exact(0, 1, 100, 140), a);
  EXPECT_EQ(CardTextures::Exact(0, 3, 100, 140), c);
  EXPECT_NE(CardTextures::Exact(0, 2, 100, 140), b);  // painted anew
  // One picture larger than the whole budget is still kept while it is drawn.
  CardTextures::SetBudget(1000);
  EXPECT_EQ(CardTextures::Count(), 1u);
  const auto big = CardTextures::Exact(0, 5, 100, 140);
  EXPECT_EQ(CardTextures::Exact(0, 5, 100, 140), big);
}

}  // namespace
