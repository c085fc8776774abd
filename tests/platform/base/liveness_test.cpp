/*
 * Checks that tokens and watches taken from a Liveness read dead once it has ended, through End()
 * or through its destruction. The parameterised tests run once for each way of constructing it.
 * The others cover flags shared between an owner and its parts, and handles that never belonged to
 * a Liveness.
 */
#include "platform/base/liveness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
  // The token outlives the Liveness object and must still be readable.
  liveness.reset();
  EXPECT_FALSE(IsAlive(token));
  // The token was what kept the flag's storage alive; a watch does not, so it expires with the
  // last token.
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

// Parts' flags share their owner's block, as many as it holds and then blocks of their own:
// whatever ends first, each flag reads only its own end.
TEST(LivenessTest, SharedFlagsEndOneByOne) {
  for (const bool ownerFirst : {true, false}) {
    SCOPED_TRACE(ownerFirst ? "owner ends first" : "parts end first");
    auto owner = std::make_unique<Liveness>(Liveness::OnFirstUse{});
    std::vector<std::unique_ptr<Liveness>> parts;
    std::vector<platform::LivenessToken> tokens;
    for (int i = 0; i < 12; ++i) {
      parts.push_back(std::make_unique<Liveness>(Liveness::OnFirstUse{}));
      // Each part is shared while still unused, before its first Token() call.
      owner->Share(*parts.back());
      tokens.push_back(parts.back()->Token());
    }
    const platform::LivenessToken ownerToken = owner->Token();
    // Destroying the owner must neither end its parts nor make their tokens unreadable.
    if (ownerFirst) owner.reset();
    // Ends parts 0, 2, 4 and so on, leaving a live flag beside each ended one, so an end that
    // spilled over to a neighbour would show.
    for (std::size_t i = 0; i < parts.size(); i += 2) parts[i]->End();
    for (std::size_t i = 0; i < tokens.size(); ++i) EXPECT_EQ(IsAlive(tokens[i]), i % 2 == 1) << "part " << i;
    EXPECT_EQ(IsAlive(ownerToken), !ownerFirst);
    // The odd parts were never ended by hand, so here their destructors have to do it.
    parts.clear();
    for (const auto& token : tokens) EXPECT_FALSE(IsAlive(token));
  }
}

TEST(LivenessTest, AnEmptyTokenOrWatchIsNotAlive) {
  EXPECT_FALSE(IsAlive(platform::LivenessToken()));
  EXPECT_FALSE(IsAlive(platform::LivenessWatch()));
}

}  // namespace
