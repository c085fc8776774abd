/*
 * Checks QF_VERIFY with its checks switched on or off, and the abort message when they are on.
 */
#include "platform/base/verify.h"

#include <gtest/gtest.h>

namespace {

TEST(VerifyTest, AHeldInvariantPassesAndItsConditionRunsOnlyWhenChecked) {
  int evaluations = 0;
  // With checks off the condition never runs, so its increment is lost.
  QF_VERIFY(++evaluations == 1, "counted once");
  EXPECT_EQ(evaluations, QF_VERIFY_ENABLED ? 1 : 0);
}

#if QF_VERIFY_ENABLED
TEST(VerifyDeathTest, ABrokenInvariantAbortsWithItsMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const int depth = -1;
  EXPECT_DEATH(QF_VERIFY(depth >= 0, "pipeline depth below zero"),
               "Invariant broken: pipeline depth below zero \\(depth >= 0\\)");
}
#endif

}  // namespace
