/*
 * Checks the arithmetic that carries a run's floor, multiplier and score over to the next one,
 * including results that do not fit their type. The module tests overwrite its dividers as text
 * before calling its getters, so each expected number depends on the dividers in force at that
 * moment. The last test calls the OrlunPoints helpers directly. Errors are seen only through the
 * fixture's log, which collects across calls until it is cleared, so the order of calls and log
 * checks matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "orlun/score/orlun_points.h"
#include "orlun/score/orlun_score_qf_module.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

class OrlunScoreTest : public CoreTest {
 protected:
  OrlunScoreQFModule module;
};

TEST_F(OrlunScoreTest, MultiplierRisesOnFloorsThatAreMultiplesOfTheDivider) {
  struct Case {
    int newFloor;
    bool mightyMultiplier;
    int expected;
  };
  // The rows fit a default divider of 3: floors 3, 6 and 9 raise 4 to 5, while 4 and 5 leave it.
  // With the mighty multiplier the divider behaves as 2, so floors 2 and 4 raise it and 3 does
  // not.
  for (const Case& c : {Case{3, false, 5}, Case{6, false, 5}, Case{9, false, 5}, Case{4, false, 4}, Case{5, false, 4},
                        Case{2, true, 5}, Case{4, true, 5}, Case{3, true, 4}}) {
    EXPECT_EQ(module.GetMultiplierAfterWin(c.newFloor, 4, c.mightyMultiplier), c.expected) << c.newFloor;
  }
  module.multiplier_divider.OverwriteValue("0");
  EXPECT_EQ(module.GetMultiplierAfterWin(3, 4, false), 4) << "a divider of 0 never adds";
}

TEST_F(OrlunScoreTest, ALostRunKeepsHalfTheFloorAndTheDividedMultiplier) {
  // Halving truncates, 9 / 2 = 4.5 giving 4, but the result stays at least 1: floor 1 would
  // otherwise give 0.
  for (auto [floor, expected] : {std::pair{9, 4}, {3, 1}, {2, 1}, {1, 1}, {10, 5}}) {
    EXPECT_EQ(module.GetFloorAfterReset(floor), expected) << floor;
  }
  EXPECT_EQ(module.GetMultiplierAfterReset(7), 7);
  EXPECT_EQ(module.GetMultiplierAfterReset(0), 1);
  // 7 / 2.5 = 2.8 is cut to 2, not rounded to 3.
  module.score_multiplier_start_divider.OverwriteValue("2.5");
  EXPECT_EQ(module.GetMultiplierAfterReset(7), 2);
  EXPECT_EQ(module.GetScoreAfterReset(123456), 0);
}

TEST_F(OrlunScoreTest, HallOfFameResetHalvesTheScoreRoundingDown) {
  // The first pair's explicit type sets the type of the whole list; 5'000'000'001 needs 64 bits.
  for (auto [score, expected] : {std::pair<std::int64_t, std::int64_t>{0, 0}, {1, 0}, {1001, 500}, {5'000'000'001, 2'500'000'000}}) {
    EXPECT_EQ(module.GetScoreAfterHOFReset(score), expected) << score;
  }
}

TEST_F(OrlunScoreTest, OldStoredMultipliersAreUpgradedByFloor) {
  EXPECT_EQ(module.GetRelativeMultiplier(10, 2), 6);
  EXPECT_EQ(module.GetRelativeMultiplier(2, 1), 2);
}

TEST_F(OrlunScoreTest, RemoteDividersOfZeroDoNotStopTheRun) {
  // A divider of zero or below is ignored with an error, so the value comes back undivided: 9,
  // 1001 and 3 are unchanged.
  module.reset_floor_divider.OverwriteValue("0");
  module.reset_score_divider.OverwriteValue("-2");
  module.score_multiplier_start_divider.OverwriteValue("0");
  EXPECT_EQ(module.GetFloorAfterReset(9), 9);
  EXPECT_EQ(module.GetScoreAfterHOFReset(1001), 1001);
  EXPECT_EQ(module.GetMultiplierAfterReset(3), 3);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "not positive"));
}

// Remote numbers can send a result past the range of its type (a tiny positive divider sends the
// quotient past any int): it is held at the nearest bound, and the error is logged.
TEST_F(OrlunScoreTest, ResultsPastTheirRangeAreHeldAtTheBoundAndLogged) {
  constexpr int kMaxInt = std::numeric_limits<int>::max();
  constexpr std::int64_t kMaxScore = std::numeric_limits<std::int64_t>::max();
  struct Case {
    const char* name;
    const char* multiplierDivider;
    // Kept as a call instead of a value because it must run after the loop has set the divider and
    // cleared the log.
    std::function<std::int64_t(const OrlunScoreQFModule&)> result;
    std::int64_t expected;
  };
  const Case cases[] = {
      {"a tiny multiplier divider", "1e-30", [](auto& m) { return m.GetMultiplierAfterReset(5); }, kMaxInt},
      {"the highest multiplier, reset", "1", [](auto& m) { return m.GetMultiplierAfterReset(kMaxInt); }, kMaxInt},
      {"the highest multiplier, won", "1", [](auto& m) { return m.GetMultiplierAfterWin(3, kMaxInt, false); }, kMaxInt},
      {"the highest floor, reset", "1", [](auto& m) { return m.GetFloorAfterReset(kMaxInt); }, kMaxInt},
      {"the highest score, hall of fame", "1", [](auto& m) { return m.GetScoreAfterHOFReset(kMaxScore); }, kMaxScore},
  };
  module.reset_floor_divider.OverwriteValue("1");
  module.reset_score_divider.OverwriteValue("1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without clearing, the error of an earlier case would satisfy the check of a later one.
    logs.Clear();
    module.score_multiplier_start_divider.OverwriteValue(c.multiplierDivider);
    EXPECT_EQ(c.result(module), c.expected);
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "out of range"));
  }
}

TEST_F(OrlunScoreTest, PointArithmeticHoldsAtTheNearestBound) {
  using Limits = std::numeric_limits<std::int64_t>;
  constexpr int kMaxInt = std::numeric_limits<int>::max();
  constexpr int kMinInt = std::numeric_limits<int>::min();
  struct Case {
    const char* name;
    std::int64_t result;
    std::int64_t expected;
    bool held;
  };
  // The results are computed while the table is built, so their errors are logged before the loop
  // starts. 2147483647.5 is cut to the top int and is not held, whereas -2147483648.5 already
  // counts as past the bottom.
  const Case cases[] = {
      {"a sum in range", OrlunPoints::Add(Limits::max() - 1, 1, "x"), Limits::max(), false},
      {"a sum past the top", OrlunPoints::Add(Limits::max(), 1, "x"), Limits::max(), true},
      {"a sum past the bottom", OrlunPoints::Add(Limits::min(), -1, "x"), Limits::min(), true},
      {"a product past the top", OrlunPoints::Multiply(-4'000'000'000, -4'000'000'000, "x"), Limits::max(), true},
      {"a product past the bottom", OrlunPoints::Multiply(-4'000'000'000, 4'000'000'000, "x"), Limits::min(), true},
      {"the top int", OrlunPoints::ToInt(2147483647.5, "x"), kMaxInt, false},
      {"past the top int", OrlunPoints::ToInt(2147483648.0, "x"), kMaxInt, true},
      {"the bottom int", OrlunPoints::ToInt(-2147483648.0, "x"), kMinInt, false},
      {"past the bottom int", OrlunPoints::ToInt(-2147483648.5, "x"), kMinInt, true},
      {"past the top 64-bit int", OrlunPoints::ToInt64(9.3e18, "x"), Limits::max(), true},
  };
  std::size_t held = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(c.result, c.expected) << c.name;
    held += c.held;
  }
  // Each held result is logged once; no number at all counts as 0.
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), held);
  // This comes after the count because it logs an error of its own, which would make the total one
  // too high.
  EXPECT_EQ(OrlunPoints::ToInt(std::nan(""), "x"), 0);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Orlun x is not a number"));
}

}  // namespace
}  // namespace Quenfold
