#include <gtest/gtest.h>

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
  for (const Case& c : {Case{3, false, 5}, Case{6, false, 5}, Case{9, false, 5}, Case{4, false, 4}, Case{5, false, 4},
                        Case{2, true, 5}, Case{4, true, 5}, Case{3, true, 4}}) {
    EXPECT_EQ(module.GetMultiplierAfterWin(c.newFloor, 4, c.mightyMultiplier), c.expected) << c.newFloor;
  }
  module.multiplier_divider.OverwriteValue("0");
  EXPECT_EQ(module.GetMultiplierAfterWin(3, 4, false), 4) << "a divider of 0 never adds";
}

TEST_F(OrlunScoreTest, ALostRunKeepsHalfTheFloorAndTheDividedMultiplier) {
  for (auto [floor, expected] : {std::pair{9, 4}, {3, 1}, {2, 1}, {1, 1}, {10, 5}}) {
    EXPECT_EQ(module.GetFloorAfterReset(floor), expected) << floor;
  }
  EXPECT_EQ(module.GetMultiplierAfterReset(7), 7);
  EXPECT_EQ(module.GetMultiplierAfterReset(0), 1);
  module.score_multiplier_start_divider.OverwriteValue("2.5");
  EXPECT_EQ(module.GetMultiplierAfterReset(7), 2);
  EXPECT_EQ(module.GetScoreAfterReset(123456), 0);
}

TEST_F(OrlunScoreTest, HallOfFameResetHalvesTheScoreRoundingDown) {
  for (auto [score, expected] : {std::pair<std::int64_t, std::int64_t>{0, 0}, {1, 0}, {1001, 500}, {5'000'000'001, 2'500'000'000}}) {
    EXPECT_EQ(module.GetScoreAfterHOFReset(score), expected) << score;
  }
}

TEST_F(OrlunScoreTest, OldStoredMultipliersAreUpgradedByFloor) {
  EXPECT_EQ(module.GetRelativeMultiplier(10, 2), 6);
  EXPECT_EQ(module.GetRelativeMultiplier(2, 1), 2);
}

TEST_F(OrlunScoreTest, RemoteDividersOfZeroDoNotStopTheRun) {
  module.reset_floor_divider.OverwriteValue("0");
  module.reset_score_divider.OverwriteValue("-2");
  module.score_multiplier_start_divider.OverwriteValue("0");
  EXPECT_EQ(module.GetFloorAfterReset(9), 9);
  EXPECT_EQ(module.GetScoreAfterHOFReset(1001), 1001);
  EXPECT_EQ(module.GetMultiplierAfterReset(3), 3);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "not positive"));
}

}  // namespace
}  // namespace Quenfold
