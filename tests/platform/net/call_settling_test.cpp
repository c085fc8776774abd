#include "platform/net/call_settling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using platform::CallSettling;

// Calls under way frame by frame: `endsAfter` frames of one call (retries included), or a game
// that starts a new call every frame and never goes quiet.
struct SettleCase {
  std::string name;
  int endsAfter;  // -1: never quiet
  int frames;
  int waits;
};

class CallSettlingTest : public ::testing::TestWithParam<SettleCase> {};

TEST_P(CallSettlingTest, StepsUntilQuietOrItsBound) {
  const SettleCase& c = GetParam();
  int stepped = 0;
  int waits = 0;
  CallSettling settling;
  settling.inFlight = [&]() -> std::uint64_t { return c.endsAfter < 0 || stepped < c.endsAfter ? 1 : 0; };
  settling.waitForACall = [&] { ++waits; };
  settling.frame = [&] { ++stepped; };
  EXPECT_EQ(settling.Run(), c.frames);
  EXPECT_EQ(stepped, c.frames);
  EXPECT_EQ(waits, c.waits) << "a wait only while a call is under way";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CallSettlingTest,
    ::testing::Values(SettleCase{"NothingUnderWay", 0, 0, 0},
                      SettleCase{"OneCall", 3, 3 + CallSettling::kQuietFrames, 3},
                      SettleCase{"ACallRetriedForManyFrames", 40, 40 + CallSettling::kQuietFrames, 40},
                      SettleCase{"AGameThatKeepsCalling", -1, CallSettling::kMostFrames, CallSettling::kMostFrames}),
    [](const ::testing::TestParamInfo<SettleCase>& info) { return info.param.name; });

}  // namespace
