/*
 * Tests when the Orlun leaderboard node lets its modal be shown and how it sets that modal up. The
 * node takes its managers from sticky provider messages and reads ranks, score and round result
 * from them at each IsValid call. An empty argument makes it judge the last round, while a boolean
 * decides by itself and also changes how the modal behaves. The fakes hold the ranks and the kind
 * of leaderboard, so a test arranges those, the result and the score before it asks the node.
 */
#include "orlun/leaderboard/orlun_leaderboard_node.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/manager/orlun_leaderboard_manager.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/leaderboard_types.h"
#include "navigation/core/node_factory.h"
#include "orlun/orlun_fixture.h"
#include "orlun/run/end_game_result_orlun.h"
#include "orlun/run/orlun_tournament_manager.h"
#include "orlun/storage/player_storage_orlun_cache_and_dxl.h"
#include "platform/scene/scene_object.h"
#include "round/iend_game_result.h"
#include "round/result_type.h"
#include "tournaments/base_tournament_manager.h"
#include "support/recording_leaderboard_modal.h"

namespace Quenfold::OrlunTest {
namespace {

// A null latest stands for having no ranks, whichever kind is asked for. Requests are recorded so
// that a test can check the kind.
class FakeOrlunLeaderboard : public OrlunLeaderboardManager {
 public:
  void ClearLastVersionReward(LeaderboardTypes::Types) override {}
  LeaderboardResultText GetLastResultText(std::int64_t, int, int, int, const std::string&) override { return {}; }
  std::shared_ptr<LeaderboardRanksServerData> GetLatestRank(LeaderboardTypes::Types type) override {
    asked.push_back(type);
    return latest;
  }
  bool HasRanksFor(LeaderboardTypes::Types) override { return latest != nullptr; }
  std::shared_ptr<LeaderboardRanksServerData> latest;
  std::vector<LeaderboardTypes::Types> asked;
};

class FakeTypes : public ILeaderboardTypes {
 public:
  LeaderboardTypes::Types GetCurrentLeaderboardType() const override { return LeaderboardTypes::Types::ORLUN_HOF; }
};

// A plain result of a round that is not an Orlun one.
class OtherResult : public IEndGameResult {
 public:
  ResultType GetResult() const override { return ResultType::Won; }
  std::int64_t GetLocalUserScore() const override { return 0; }
  std::int32_t GetLocalUserCardsSent() const override { return 0; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return 0; }
  bool IsAnyWin() const override { return true; }
  bool IsAnyLose() const override { return false; }
};

class OrlunLeaderboardNodeTest : public OrlunTest {
 protected:
  // Member initializers run before this body, so the node already exists when the tournament
  // manager is created and the leaderboard providers are announced. It has to pick them up as they
  // arrive.
  OrlunLeaderboardNodeTest() {
    storage = std::make_unique<PlayerStorageOrlunCacheAndDXL>();
    tournaments = std::make_unique<OrlunTournamentManager>();
    Announce();
  }
  // The node goes first because it works with the managers destroyed after it. The sticky messages
  // hold raw pointers to members of this object, so they have to leave the bus before those
  // members are gone.
  ~OrlunLeaderboardNodeTest() override {
    node.reset();
    tournaments.reset();
    storage.reset();
    RemoveAnnouncements();
  }
  static IEventBus& bus() { return EventBus::Instance(); }
  void Announce() {
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(&leaderboard));
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(&types));
  }
  static void RemoveAnnouncements() {
    bus().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<LeaderboardBase>>();
    bus().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>();
  }
  // Replaces the whole rank data, so nothing of an earlier call remains. The player's previous
  // rank is given as 0 when the row does not move.
  void Ranks(std::optional<std::int64_t> points, bool rowMoves) {
    // Without points the player has no row; a moving row rose from rank 3 over the row below it.
    LeaderboardRows rows{std::make_shared<LeaderboardRanksRow>("0", 1, 0, 900, 900, 1, "top", false, 0, "a")};
    if (points.has_value()) {
      rows.push_back(std::make_shared<LeaderboardRanksRow>("0", 2, rowMoves ? 3 : 0, *points, 0, 1, "me", true, 1, "me"));
      rows.push_back(std::make_shared<LeaderboardRanksRow>("0", 3, 0, 0, 0, 1, "next", false, 2, "b"));
    }
    leaderboard.latest = std::make_shared<LeaderboardRanksServerData>(LeaderboardTypes::Types::ORLUN_HOF, rows, 600, 1);
  }
  // Puts the result where the tournament manager keeps its last one; no message is published.
  void Round(ResultType result) {
    tournaments->lastGameResult = std::make_shared<EndGameResultOrlun>(52, 52, 0, 1, result);
  }

  FakeOrlunLeaderboard leaderboard;
  FakeTypes types;
  std::unique_ptr<PlayerStorageOrlunCacheAndDXL> storage;
  std::unique_ptr<OrlunTournamentManager> tournaments;
  std::unique_ptr<OrlunLeaderboardNode> node = std::make_unique<OrlunLeaderboardNode>();
};

TEST_F(OrlunLeaderboardNodeTest, AfterARoundByItsRanksScoreAndResult) {
  struct Case {
    const char* name;
    std::optional<ResultType> result;  // none: no round result yet
    bool ranks;
    std::optional<std::int64_t> rowPoints;
    bool rowMoves;
    std::int64_t currentScore;
    bool valid;
  };
  // After a loss, or with no result, having ranks is enough, even with a score of 0. After a win
  // the player's row must move and the current score must not be below the points in the ranks:
  // 900 passes against 500 and against 900, but fails against 1000. A score of 0 or a missing row
  // also fails after a win.
  const std::vector<Case> cases{
      {"lost with ranks", ResultType::Lost, true, 500, false, 0, true},
      {"lost without ranks", ResultType::Lost, false, std::nullopt, false, 900, false},
      {"won, row moves on a higher score", ResultType::Won4K, true, 500, true, 900, true},
      {"won on the ranks' own score", ResultType::Won, true, 900, true, 900, true},
      {"won, row does not move", ResultType::Won4K, true, 500, false, 900, false},
      {"won below the ranks' score", ResultType::Won4K, true, 1000, true, 900, false},
      {"won with no score", ResultType::Won4K, true, std::nullopt, true, 0, false},
      {"won, player has no row", ResultType::Won4K, true, std::nullopt, true, 900, false},
      {"won without ranks", ResultType::Won4K, false, std::nullopt, false, 900, false},
      {"no result counts as not won", std::nullopt, true, 500, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ranks and result are cleared first because the same node and managers serve all cases; a
    // case without ranks would otherwise see those of the one before.
    leaderboard.latest = nullptr;
    if (c.ranks) Ranks(c.rowPoints, c.rowMoves);
    tournaments->lastGameResult = nullptr;
    if (c.result) Round(*c.result);
    storage->SetScoreCurrentMemory(c.currentScore);
    EXPECT_EQ(node->IsValid({}), c.valid);
    EXPECT_TRUE(node->autoHide);
    EXPECT_FALSE(node->forceDisableRankUpAnimation);
  }
  // The ranks asked for are those of the current kind.
  EXPECT_EQ(leaderboard.asked.back(), LeaderboardTypes::Types::ORLUN_HOF);
}

TEST_F(OrlunLeaderboardNodeTest, ItsTestLogsEachStepOnALineOfItsOwn) {
  Ranks(500, true);
  Round(ResultType::Won4K);
  storage->SetScoreCurrentMemory(900);
  ASSERT_TRUE(node->IsValid({}));
  // A won round with a moving row and 900 against 500 passes every step, so the log has to show
  // the positive outcome of each.
  for (const char* line : {"isAnyWin=True", "hasRankUpdate=True validScore=True",
                           "alreadyMoving=False movingToNewLeaderboard=False", "Isvalid = True"}) {
    EXPECT_TRUE(logs.Contains(line)) << line;
  }
}

TEST_F(OrlunLeaderboardNodeTest, TheTournamentManagerOfAnotherGameIsNotItsOwn) {
  class OtherGame : public BaseTournamentManager {
   public:
    std::shared_ptr<IEndGameResult> GetGameResult() override { return std::make_shared<OtherResult>(); }
  } other;
  Ranks(500, false);
  // The announced manager has the right base type but is not the Orlun one. The node must refuse
  // it and hold null, not keep using the manager it had before.
  bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&other));
  EXPECT_FALSE(node->IsValid({}));
  EXPECT_EQ(node->tournamentManager, nullptr);
  bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(tournaments.get()));
  // No round result is set here, which counts as not won, so the ranks alone make the node valid
  // once its own manager is back.
  EXPECT_TRUE(node->IsValid({}));
}

TEST_F(OrlunLeaderboardNodeTest, ABooleanDecidesAndKeepsTheModalUntilClosedWithoutRankUp) {
  // No ranks or result have been arranged, so the true answer comes from the argument alone.
  EXPECT_TRUE(node->IsValid(true));
  EXPECT_FALSE(node->autoHide);
  EXPECT_TRUE(node->forceDisableRankUpAnimation);
  EXPECT_FALSE(node->IsValid(false));

  platform::SceneObject* content = platform::SceneObject::Create("Modal");
  auto* modal = content->AddComponent<Testing::RecordingLeaderboardModal>();
  // Asked again because the call with false came in between: the modal has to be set up from the
  // state that a true answer leaves.
  node->IsValid(true);
  node->CustomModalSetup(content);
  EXPECT_FALSE(modal->autoHide);
  EXPECT_TRUE(modal->rankUpAnimationDisabled);

  auto* after = platform::SceneObject::Create("Modal")->AddComponent<Testing::RecordingLeaderboardModal>();
  Ranks(500, false);
  Round(ResultType::Lost);
  // A test with an empty argument puts both switches back, so a modal set up after it hides by
  // itself and may play the rank-up animation.
  ASSERT_TRUE(node->IsValid({}));
  node->CustomModalSetup(after->GetSceneObject());
  EXPECT_TRUE(after->autoHide);
  EXPECT_FALSE(after->rankUpAnimationDisabled);
  // Changed by hand so that the check after Deattach shows the reset and not a value that was true
  // already.
  node->autoHide = false;
  node->Deattach(nullptr, {});
  EXPECT_TRUE(node->autoHide);
}

TEST_F(OrlunLeaderboardNodeTest, AMoveToANewLeaderboardHoldsItBackUntilTheNextTest) {
  Ranks(500, false);
  Round(ResultType::Lost);
  // A reset that does not move the player leaves no mark, and the node stays valid.
  bus().Publish(LeaderboardChannel::LeaderboardReset(false));
  EXPECT_TRUE(node->IsValid({}));
  // Every reset that moves the player marks it again, until the next test clears the mark.
  for (int i = 0; i < 2; ++i) {
    bus().Publish(LeaderboardChannel::LeaderboardReset(true));
    EXPECT_TRUE(node->movingToNewLeaderboard);
    // The test that meets the mark answers false and clears it in the same call, which is why the
    // second call in this round of the loop succeeds.
    EXPECT_FALSE(node->IsValid({}));
    EXPECT_FALSE(node->movingToNewLeaderboard);
    EXPECT_TRUE(node->IsValid({}));
  }
  // While the manager moves the player nothing shows, and a pending mark is cleared too.
  leaderboard.alreadyMovingUserToNewLdb = true;
  bus().Publish(LeaderboardChannel::LeaderboardReset(true));
  EXPECT_FALSE(node->IsValid({}));
  EXPECT_FALSE(node->movingToNewLeaderboard);
  // The mark is gone by now, but the manager's own flag still stands, and that is enough to hold
  // the node back.
  EXPECT_FALSE(node->IsValid({}));
}

TEST_F(OrlunLeaderboardNodeTest, WithoutItsManagersItDeclines) {
  // Sticky messages also reach listeners that subscribe later, so they have to be removed before
  // the bare node is built or it would find its managers at once.
  RemoveAnnouncements();
  auto bare = std::make_unique<OrlunLeaderboardNode>();
  Ranks(500, false);
  Round(ResultType::Lost);
  EXPECT_FALSE(bare->IsValid({}));
  // Managers announced after the node was built are taken as they come.
  Announce();
  EXPECT_TRUE(bare->IsValid({}));
}

TEST_F(OrlunLeaderboardNodeTest, TestsSubscribeToNothingAndProvidersAreReadAfresh) {
  Ranks(500, false);
  Round(ResultType::Lost);
  // The counts are taken with the node already built, so they include its standing subscriptions.
  // Equal counts after ten rounds mean that neither testing nor detaching adds a listener or drops
  // one.
  const int leaderboards = bus().GetNumberOfListeners<StickyChannel::ProviderRequestAsync<LeaderboardBase>>();
  const int resets = bus().GetNumberOfListeners<LeaderboardChannel::LeaderboardReset>();
  const int tournamentsCount = bus().GetNumberOfListeners<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>();
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(node->IsValid({}));
    node->Deattach(nullptr, {});
  }
  EXPECT_EQ(bus().GetNumberOfListeners<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(), leaderboards);
  EXPECT_EQ(bus().GetNumberOfListeners<LeaderboardChannel::LeaderboardReset>(), resets);
  EXPECT_EQ(bus().GetNumberOfListeners<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(), tournamentsCount);
  // A change of the ranks is read at the next test, with no new announcement.
  leaderboard.latest = nullptr;
  // The manager is the same object as before, so the node can notice the loss of the ranks only by
  // asking for them again.
  EXPECT_FALSE(node->IsValid({}));
}

TEST_F(OrlunLeaderboardNodeTest, TheOrlunFlowMakesItForItsLeaderboardScreen) {
  std::unique_ptr<Navigation::Node> made = Navigation::NodeFactory::Create("OrlunLeaderboardScreen");
  // The factory returns the base type; the cast proves that the screen name leads to this node and
  // fails on a null result too.
  ASSERT_NE(dynamic_cast<OrlunLeaderboardNode*>(made.get()), nullptr);
  std::optional<NodeResources> resources = made->GetResourcePaths();
  ASSERT_TRUE(resources.has_value());
  // The order matters to these checks: the modal comes first and is required, the avatar second
  // and pooled with four copies warmed up.
  ASSERT_EQ(resources->GetResources().size(), 2u);
  EXPECT_EQ(resources->GetResources()[0].path, made->GetResourceSlug("Modal"));
  EXPECT_EQ(resources->GetResources()[0].type, ResourceType::Required);
  EXPECT_EQ(resources->GetResources()[1].path, FeatureSkinElementSlugs("Avatar", "Avatar", std::nullopt));
  EXPECT_EQ(resources->GetResources()[1].type, ResourceType::Pooled);
  EXPECT_EQ(resources->GetResources()[1].poolWarmupCount, 4);
}

}  // namespace
}  // namespace Quenfold::OrlunTest
