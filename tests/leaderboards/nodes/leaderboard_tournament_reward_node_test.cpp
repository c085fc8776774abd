/*
 * Checks the tournament reward node, which keeps the reward of a leaderboard reset in the prefs
 * and offers it until it is claimed. A reset published while a node exists fills the node and its
 * cache, and a node built later restores itself from that cache. CustomModalSetup hands the modal
 * the reward and a claim callback, and running the callback ends the offer. The strict reading of
 * the cache and the debug leaderboard's parsing of points are covered too.
 */
#include "leaderboards/nodes/leaderboard_tournament_reward_node.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/bus/event_bus.h"
#include "core/storage/qf_player_prefs.h"
#include "leaderboards/debug/debug_tournament_leaderboard.h"
#include "leaderboards/i_leaderboard_modal_setup.h"
#include "leaderboards/leaderboard_channel.h"
#include "navigation/core/node_factory.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

namespace Quenfold::Testing {
namespace {

using Node = LeaderboardTournamentRewardNode;

class RecordingRewardModal : public platform::Component, public ILeaderboardRewardModalSetup {
 public:
  // Stores the claim callback without running it, so the test can look at the offer first and
  // choose the moment of the claim.
  void SetReward(int r, std::int64_t p, int a, CurrencyName c, std::function<void()> claim) override {
    rank = r;
    points = p;
    amount = a;
    currency = c;
    claimed = std::move(claim);
  }
  int rank = 0;
  std::int64_t points = 0;
  int amount = 0;
  CurrencyName currency = CurrencyName::None;
  std::function<void()> claimed;
};

class TournamentRewardNodeTest : public EngineTest {
 public:
  TournamentRewardNodeTest() {
    // A cached reward left by an earlier test would make a new node valid from its start, so both
    // the bus and the prefs begin and end empty.
    EventBus::ResetForTests();
    QFPlayerPrefs::ResetForTests();
  }
  ~TournamentRewardNodeTest() override {
    QFPlayerPrefs::ResetForTests();
    EventBus::ResetForTests();
  }
};

TEST_F(TournamentRewardNodeTest, AResetIsKeptAcrossARestartUntilItIsClaimed) {
  {
    // This node is destroyed at the end of the block, so the next one can know the reward only
    // from the prefs.
    Node node;
    EXPECT_FALSE(node.IsValid({}));
    EXPECT_TRUE(node.IsValid(true));
    EventBus::Instance().Publish(LeaderboardChannel::LeaderboardReset(4200, 7, 100, CurrencyName::PiggyBank));
    EXPECT_TRUE(node.IsValid({}));
  }
  // The app was killed before the claim: the next start offers the same reward.
  Node restarted;
  ASSERT_TRUE(restarted.IsValid({}));
  EXPECT_EQ(restarted.lastRank, 7);
  EXPECT_EQ(restarted.lastPoints, 4200);
  EXPECT_EQ(restarted.lastReward, 100);
  EXPECT_EQ(restarted.lastRewardCurrency, CurrencyName::PiggyBank);

  platform::SceneObject* content = platform::SceneObject::Create("Reward");
  auto* modal = content->AddComponent<RecordingRewardModal>();
  restarted.CustomModalSetup(content);
  EXPECT_EQ(modal->rank, 7);
  EXPECT_EQ(modal->currency, CurrencyName::PiggyBank);
  ASSERT_TRUE(modal->claimed);
  modal->claimed();
  EXPECT_FALSE(restarted.IsValid({}));
  // A fresh node has nothing to offer either, which shows that the claim removed the cache as well
  // as the node's own state.
  EXPECT_FALSE(Node().IsValid({}));
  EXPECT_NE(dynamic_cast<Node*>(Navigation::NodeFactory::Create("LeaderboardTournamentRewardNode").get()), nullptr);
}

TEST_F(TournamentRewardNodeTest, TheCacheIsReadStrictly) {
  struct Case {
    const char* text;
    bool kept;
  };
  // One bad field drops the whole cache: an unknown currency (99), a rank sent as text, a missing
  // lastReward, or a reward of 99999999999, which is above 2147483647, the top of a 32-bit int.
  const Case cases[] = {
      {R"({"lastRank":1,"lastPoints":100,"lastReward":10,"lastRewardCurrency":1})", true},
      {R"({"lastRank":1,"lastPoints":100,"lastReward":10,"lastRewardCurrency":99})", false},
      {R"({"lastRank":"1","lastPoints":100,"lastReward":10,"lastRewardCurrency":1})", false},
      {R"({"lastRank":1,"lastPoints":100,"lastRewardCurrency":1})", false},
      {R"({"lastRank":1,"lastPoints":100,"lastReward":99999999999,"lastRewardCurrency":1})", false},
      {"not json", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Node::ReadCache(c.text).has_value(), c.kept);
    QFPlayerPrefs::SetPref(Node::kCacheKey, std::string(c.text));
    EXPECT_EQ(Node().IsValid({}), c.kept);
    // A damaged cache is dropped rather than offered at every start.
    EXPECT_EQ(QFPlayerPrefs::HasKey(Node::kCacheKey), c.kept);
  }
}

// The whole text has to be a number: "25x" gives no value instead of 25, and so does an empty
// text.
TEST_F(TournamentRewardNodeTest, ManualPointsTakeOnlyWholeNumbers) {
  EXPECT_FALSE(DebugTournamentLeaderboard::ManualPoints("abc").has_value());
  EXPECT_FALSE(DebugTournamentLeaderboard::ManualPoints("").has_value());
  EXPECT_FALSE(DebugTournamentLeaderboard::ManualPoints("25x").has_value());
  EXPECT_EQ(DebugTournamentLeaderboard::ManualPoints("25"), 25);
}

}  // namespace
}  // namespace Quenfold::Testing
