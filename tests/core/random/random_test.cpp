/*
 * Covers the seeded generator, the weighted choice, the seeded and unseeded ranges, the normal
 * distribution functions and a component that logs its draws. Expected values come from
 * std::mt19937 or std::erfc and not from the code under test. SeedForDraw works backwards from a
 * wanted draw to a seed, so each boundary of the weighted choice can be hit on purpose. The
 * platform generator is global state, so tests that use it set it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/random/normal_distribution_math.h"
#include "core/random/qf_random.h"
#include "core/random/random_utils.h"
#include "core/random/test_mersenne_twister_random.h"
#include "core/random/weight_utils.h"
#include "platform/maths/random.h"
#include "platform/scene/scene_object.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

struct WeightedItem : IWeight {
  WeightedItem(std::string name, std::int32_t weight) : name(std::move(name)), weight(weight) {}
  std::int32_t GetWeight() const override { return weight; }
  void SetWeight(std::int32_t value) override { weight = value; }
  std::string ToString() const override { return name; }
  std::string name;
  std::int32_t weight;
};

// A seed whose first draw of Range(0, total) is `draw`, found with the reference generator.
std::int32_t SeedForDraw(std::uint32_t total, std::uint32_t draw) {
  // The loop has no upper limit, so draw must not exceed total. The remainder is taken by total +
  // 1 because the range includes both ends: for total 2 and draw 1 it stops at the first seed
  // whose first output leaves 1 when divided by 3.
  for (std::int32_t seed = 1;; ++seed) {
    std::mt19937 reference(static_cast<std::uint32_t>(seed));
    if (reference() % (total + 1) == draw) return seed;
  }
}

TEST(SeededRandomTest, FollowsTheReferenceGeneratorForEverySeed) {
  // A negative seed is converted to unsigned the same way on both sides, so -7 seeds both with
  // 4294967289.
  for (std::int32_t seed : {1, 42, 4150, 5489, -7, 2147483647}) {
    MersenneTwister twister(static_cast<std::uint32_t>(seed));
    std::mt19937 reference(static_cast<std::uint32_t>(seed));
    // Past the first regeneration of the state, too.
    for (int i = 0; i < 1500; ++i) ASSERT_EQ(twister.NextUInt32(), reference()) << "seed " << seed << " draw " << i;
  }
  // The published first output of the reference seeding with 5489.
  EXPECT_EQ(MersenneTwister(5489).NextUInt32(), 3499211612u);
}

TEST(SeededRandomTest, RangeMapsEachDrawIntoTheClosedInterval) {
  QFRandom random(77);
  std::mt19937 reference(77);
  // One generator serves all four intervals, so each call must use up exactly one output to stay
  // level with the reference. The last interval covers every int.
  for (auto [min, max] : std::vector<std::pair<int, int>>{{0, 1}, {1, 100}, {-5, 5}, {-2147483647 - 1, 2147483647}}) {
    // Computed in 64 bits, since the full int range holds 4294967296 values. For -5 to 5 the span
    // is 11, and the remainder, 0 to 10, is shifted by -5.
    std::int64_t span = std::int64_t{max} - min + 1;
    std::int64_t expected = min + static_cast<std::int64_t>(reference()) % span;
    EXPECT_EQ(random.Range(min, max), expected);
  }
  // An empty interval answers without drawing: the next draw is still the reference's next.
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.NextUInt32(), reference());
}

TEST(SeededRandomTest, SameSeedSameSequenceAndTheDebugTrace) {
  platform::LogSink::Capture logs;
  QFRandom first(9), second(9);
  // Tracing is on for one of the two generators only, so equal draws also show that it does not
  // disturb the sequence.
  second.debug = true;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(first.Range(0, 1000), second.Range(0, 1000));
  QFRandom traced(9);
  traced.debug = true;
  int value = traced.Range(3, 8);
  // The trace gives the seed, both ends and the result, with no blank between "seed" and the
  // number.
  EXPECT_TRUE(logs.Contains("Random seed9 3 8 " + std::to_string(value)));
}

TEST(WeightedChoiceTest, FirstItemWinsTheSharedEndPoint) {
  WeightedItem a("a", 1), b("b", 1);
  struct Case {
    std::uint32_t draw;
    IWeight* expected;
  };
  // The ranges are a [0,1] and b [1,2]. Draw 1 lies in both, and a gets it because it is checked
  // first.
  for (Case c : {Case{0, &a}, Case{1, &a}, Case{2, &b}}) {
    EXPECT_EQ(WeightUtils::GetRandomBasedOnWeight({&a, &b}, SeedForDraw(2, c.draw)), c.expected) << c.draw;
  }
}

TEST(WeightedChoiceTest, WeightlessItemsAreSkippedWithAWarning) {
  platform::LogSink::Capture logs;
  WeightedItem zero("zero", 0), negative("negative", -3), heavy("heavy", 5);
  EXPECT_EQ(WeightUtils::GetRandomBasedOnWeight({&zero, &heavy, &negative}, 11), &heavy);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "Ignoring zero because no weight"));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "Ignoring negative because no weight"));

  // Clears the earlier warnings so that the count below covers the next call alone.
  logs.Clear();
  EXPECT_EQ(WeightUtils::GetRandomBasedOnWeight({&zero, &negative}, 11), nullptr);
  EXPECT_EQ(logs.Count(platform::LogLevel::Warning), 2u);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "GetRandomBasedOnWeight algorithm is flawed or weights are wrong"));
  EXPECT_EQ(WeightUtils::GetRandomBasedOnWeight(std::vector<IWeight*>{}, 11), nullptr);
}

TEST(WeightedChoiceTest, AnItemListedTwiceKeepsItsFirstPlaceWithItsLastRange) {
  // Ranges: x [0,2] then y [2,5] then x again [5,7]; x keeps only [5,7] but is checked first.
  WeightedItem x("x", 2), y("y", 3);
  x.weight = 2;
  struct Case {
    std::uint32_t draw;
    IWeight* expected;
  };
  // Draw 0 falls in no range, because the first range of x was replaced and y starts at 2, so the
  // answer is null. Draw 5 belongs to both y and x, and x wins by its earlier place.
  for (Case c : {Case{0, nullptr}, Case{2, &y}, Case{4, &y}, Case{5, &x}, Case{7, &x}}) {
    EXPECT_EQ(WeightUtils::GetRandomBasedOnWeight({&x, &y, &x}, SeedForDraw(7, c.draw)), c.expected) << c.draw;
  }
}

TEST(WeightedChoiceTest, EachItemIsChosenInProportionToItsWeight) {
  WeightedItem a("a", 1), b("b", 3), c("c", 6);
  std::vector<IWeight*> items{&a, &b, &c};
  int counts[3] = {};
  // With 11000 seeds each of the 11 draws is expected about 1000 times. The seeds are fixed, so
  // the counts are the same on each run, and the tolerances only allow for uneven spread.
  for (std::int32_t seed = 1; seed <= 11000; ++seed) {
    IWeight* chosen = WeightUtils::GetRandomBasedOnWeight(items, seed);
    counts[chosen == &a ? 0 : chosen == &b ? 1 : 2]++;
  }
  // 11 possible draws: a wins 2, b 3, c 6.
  EXPECT_NEAR(counts[0], 2000, 200);
  EXPECT_NEAR(counts[1], 3000, 250);
  EXPECT_NEAR(counts[2], 6000, 300);
}

TEST(RandomUtilsTest, PositiveSeedsRepeatAndLeaveLaterDrawsUnrepeated) {
  platform::Random::ResetForTests();
  std::vector<int> seeded;
  for (int i = 0; i < 5; ++i) seeded.push_back(RandomUtils::Range(0, 1000000, 7));
  // Each call seeds the generator anew with 7, so all five results are its first draw.
  for (int v : seeded) EXPECT_EQ(v, seeded.front());
  for (int v : seeded) {
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 1000000);
  }
  EXPECT_EQ(RandomUtils::Range(0.0f, 1.0f, 7), RandomUtils::Range(0.0f, 1.0f, 7));

  // After a seeded draw the generator is re-seeded, so the next unseeded draws differ from the
  // seeded sequence.
  platform::Random::InitState(7);
  // The first four draws of seed 7, kept for the comparison below.
  std::vector<int> fromSeven;
  for (int i = 0; i < 4; ++i) fromSeven.push_back(platform::Random::Range(0, 1000000));
  RandomUtils::Range(0, 1000000, 7);
  std::vector<int> after;
  for (int i = 0; i < 3; ++i) after.push_back(platform::Random::Range(0, 1000000));
  // Had the seeded call left its state behind, the next three draws would be the second to fourth
  // of seed 7, so those are what they must differ from.
  EXPECT_NE(after, std::vector<int>(fromSeven.begin() + 1, fromSeven.end()));
}

TEST(RandomUtilsTest, UnseededDrawsDoNotTouchTheGeneratorState) {
  // Zero and negative seeds both mean unseeded: the draw comes from the generator's current state.
  for (int seed : {0, -4}) {
    platform::Random::InitState(123);
    int expected = platform::Random::Range(0, 1000);
    // Puts the state back, so the call under test starts from the same place as the expected draw.
    platform::Random::InitState(123);
    EXPECT_EQ(RandomUtils::Range(0, 1000, seed), expected);
  }
  // The integer range excludes its maximum, the float range includes both ends.
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(RandomUtils::Range(3, 4, 0), 3);
    float f = RandomUtils::Range(2.0f, 2.0f, 0);
    EXPECT_EQ(f, 2.0f);
  }
}

TEST(NormalDistributionMathTest, MatchesTheErrorFunctionAndInvertsIt) {
  EXPECT_DOUBLE_EQ(NormalDistributionMath::stdnormal_cdf(0), 0.5);
  EXPECT_NEAR(NormalDistributionMath::stdnormal_inv(0.5), 0.0, 1e-15);
  for (double u : {-9.0, -4.5, -4.0, -2.0, -0.66, -0.3, 0.1, 0.6629, 0.7, 1.96, 3.9, 4.1, 7.0}) {
    double expected = 0.5 * std::erfc(-u / std::sqrt(2.0));
    // The tolerance has an absolute and a relative part: far in the lower tail the expected value
    // is tiny and the first part dominates, elsewhere the second does.
    EXPECT_NEAR(NormalDistributionMath::stdnormal_cdf(u), expected, 1e-14 + 1e-12 * expected) << u;
  }
  for (double probability : {1e-10, 0.001, 0.02425, 0.1, 0.3, 0.7, 0.975, 0.999999}) {
    double x = NormalDistributionMath::stdnormal_inv(probability);
    // Goes there and back: the cumulative function of the inverse must return the probability, out
    // to 1e-10 in the tail.
    EXPECT_NEAR(NormalDistributionMath::stdnormal_cdf(x), probability, 1e-12) << probability;
  }
  EXPECT_NEAR(NormalDistributionMath::stdnormal_inv(0.975), 1.959963984540054, 1e-9);
  EXPECT_TRUE(std::isnan(NormalDistributionMath::stdnormal_cdf(NAN)));
  EXPECT_EQ(NormalDistributionMath::stdnormal_cdf(-INFINITY), 0.0);
  EXPECT_EQ(NormalDistributionMath::stdnormal_cdf(INFINITY), 1.0);
  // Probabilities outside 0 to 1 give NaN, as does NaN itself, while exactly 0 and 1 give the
  // infinities checked below.
  for (double bad : {-0.1, 1.1, static_cast<double>(NAN)}) EXPECT_TRUE(std::isnan(NormalDistributionMath::stdnormal_inv(bad)));
  EXPECT_EQ(NormalDistributionMath::stdnormal_inv(0), -INFINITY);
  EXPECT_EQ(NormalDistributionMath::stdnormal_inv(1), INFINITY);
}

class TestMersenneTwisterRandomTest : public CoreTest {};

TEST_F(TestMersenneTwisterRandomTest, LogsTwoDrawsOfItsSeedAtStart) {
  std::mt19937 reference(4150);
  // Mirrors a draw from 1 to 100 with both ends included. The two values are successive outputs of
  // one generator, so their order matters.
  int first = 1 + static_cast<int>(reference() % 100);
  int second = 1 + static_cast<int>(reference() % 100);
  auto* object = platform::SceneObject::Create("random");
  object->AddComponent<TestMersenneTwisterRandom>();
  // The draws are logged once the component starts, so the scene has to advance before the log is
  // read.
  Step();
  EXPECT_TRUE(logs.Contains("random = " + std::to_string(first)));
  EXPECT_TRUE(logs.Contains("new random = " + std::to_string(second)));
}

}  // namespace
}  // namespace Quenfold
