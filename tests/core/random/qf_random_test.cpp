/*
 * Compares the random generator with std::mt19937 output by output, then checks the ranges and the
 * weighted choice built on it. Both sides are seeded alike, so a test can work out the draw a
 * function will make and predict its answer. QFRandom::Range includes its upper end, while the
 * integer RandomUtils::Range leaves it out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/random/qf_random.h"
#include "core/random/random_utils.h"
#include "core/random/weight_utils.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

// The state is seeded and twisted only as the draws reach it, so a copy taken anywhere in the
// first passes, around where a word's twist reads words the pass already twisted, must go on as
// the reference does, and leave the original to do the same.
TEST(QFRandomTest, TheTwisterGivesTheReferenceSequenceForEverySeed) {
  constexpr int N = MersenneTwister::N;
  constexpr int M = MersenneTwister::M;
  const std::vector<int> copiedAt = {0, 1, N - M - 1, N - M, N - 1, N, 2 * N - 1, 2 * N};
  for (std::uint32_t seed : {0u, 1u, 4150u, 5489u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    MersenneTwister ours(seed);
    std::mt19937 reference(seed);
    for (int i = 0; i < 4 * N + 7; ++i) {
      // The copy draws N + 3 outputs, enough to run through a whole state. The original is
      // compared again only afterwards, so a copy that shared state with it would show up as a
      // mismatch.
      if (std::find(copiedAt.begin(), copiedAt.end(), i) != copiedAt.end()) {
        MersenneTwister copy = ours;
        std::mt19937 referenceCopy = reference;
        for (int j = 0; j < N + 3; ++j) {
          ASSERT_EQ(copy.NextUInt32(), referenceCopy()) << "seed " << seed << " copied at " << i << " output " << j;
        }
      }
      ASSERT_EQ(ours.NextUInt32(), reference()) << "seed " << seed << " output " << i;
    }
  }
  // The reference's own check: the 10000th output of the default seed.
  MersenneTwister byDefault(5489u);
  // Starts at 1 and so discards 9999 outputs, leaving the 10000th for the check.
  for (int i = 1; i < 10000; ++i) byDefault.NextUInt32();
  EXPECT_EQ(byDefault.NextUInt32(), 4123659995u);
}

TEST(QFRandomTest, RangesIncludeBothEndsAndRepeatForASeed) {
  EXPECT_EQ(QFRandom(9).Range(5, 5), 5);
  for (int seed = 1; seed < 200; ++seed) {
    const int r = QFRandom(seed).Range(0, 1);
    EXPECT_TRUE(r == 0 || r == 1);
    // Each side is a new generator, so it is the first draw of a seed that must repeat.
    EXPECT_EQ(QFRandom(seed).Range(-3, 40), QFRandom(seed).Range(-3, 40));
    EXPECT_EQ(RandomUtils::Range(1, 50, seed), RandomUtils::Range(1, 50, seed));
    const int offset = RandomUtils::Range(1, 50, seed);
    EXPECT_TRUE(offset >= 1 && offset < 50) << offset;
  }
}

// ToString gives the plain name because the warning about a weightless entry quotes it.
struct Weighted : IWeight {
  Weighted(std::string name, int weight) : name(std::move(name)), weight(weight) {}
  std::int32_t GetWeight() const override { return weight; }
  void SetWeight(std::int32_t value) override { weight = value; }
  std::string ToString() const override { return name; }
  std::string name;
  int weight;
};

class WeightUtilsTest : public CoreTest {};

TEST_F(WeightUtilsTest, TheFirstEntryOwnsOneDrawMoreThanItsWeight) {
  Weighted a{"a", 1}, b{"b", 1};
  const std::vector<Weighted*> list{&a, &b};
  for (int seed = 1; seed < 100; ++seed) {
    // Repeats the draw made inside the choice. The weights add up to 2 and both ends count, so 0,
    // 1 and 2 can come up: a takes 0 and 1, b only 2.
    const int draw = QFRandom(seed).Range(0, 2);
    EXPECT_EQ(WeightUtils::GetRandomBasedOnWeight(list, seed), draw <= 1 ? &a : &b) << seed;
  }
}

TEST_F(WeightUtilsTest, WeightlessEntriesAreSkippedAndNoneLeftIsAnError) {
  Weighted zero{"zero", 0}, minus{"minus", -4}, one{"one", 1};
  // Zero and negative weights are both left out, so the one remaining entry wins whatever the seed
  // draws.
  EXPECT_EQ(WeightUtils::GetRandomBasedOnWeight(std::vector<Weighted*>{&zero, &one, &minus}, 3), &one);
  // With no weight left the result is null and an error is logged.
  EXPECT_EQ(WeightUtils::GetRandomBasedOnWeight(std::vector<Weighted*>{&zero, &minus}, 3), nullptr);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "Ignoring zero because no weight"));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, WeightUtils::kFlawedMessage));
  EXPECT_EQ(WeightUtils::GetRandomBasedOnWeight(std::vector<Weighted*>{}, 3), nullptr);
}

}  // namespace
}  // namespace Quenfold
