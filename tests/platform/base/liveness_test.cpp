#include "platform/base/liveness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using platform::IsAlive;
using platform::Liveness;

struct MadeHow {
  const char* name;
  bool onFirstUse;
};

class LivenessTest : public ::testing::TestWithParam<MadeHow> {
 protected:
  std::unique_ptr<Liveness> Make() const {
    return GetParam().onFirstUse ? std::make_unique<Liveness>(Liveness::OnFirstUse{}) : std::make_unique<Liveness>();
  }
};

TEST_P(LivenessTest, TokensTakenBeforeTheEndReadDeadAfterIt) {
  auto liveness = Make();
  platform::LivenessToken token = liveness->Token();
  const platform::LivenessWatch watch = liveness->Watch();
  EXPECT_TRUE(IsAlive(token));
  EXPECT_TRUE(IsAlive(watch));
  liveness->End();
  EXPECT_FALSE(IsAlive(token));
  EXPECT_FALSE(IsAlive(watch));
  liveness.reset();
  EXPECT_FALSE(IsAlive(token));
  token.reset();
  EXPECT_TRUE(watch.expired());
}

// An owner asked for its token during its own teardown is already dead.
TEST_P(LivenessTest, ATokenFirstTakenAfterTheEndReadsDead) {
  auto liveness = Make();
  liveness->End();
  EXPECT_FALSE(IsAlive(liveness->Token()));
}

INSTANTIATE_TEST_SUITE_P(Made, LivenessTest,
                         ::testing::Values(MadeHow{"AtOnce", false}, MadeHow{"OnFirstUse", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LivenessTest, AnEmptyTokenOrWatchIsNotAlive) {
  EXPECT_FALSE(IsAlive(platform::LivenessToken()));
  EXPECT_FALSE(IsAlive(platform::LivenessWatch()));
}

}  // namespace
