/*
 * Drives the leaderboard navigation nodes through the event bus and checks when each agrees to
 * open, what it hands its modal and what it forgets once detached. Managers reach the nodes as
 * sticky ProviderRequestAsync events, so a test announces a fake and then asks IsValid; an empty
 * argument asks for the node's own condition. The bus and QFPlayerPrefs are shared state, which is
 * why the fixture cleans up around a test. Tests that need a shown modal build the scene and set
 * up a Navigation::Manager before they publish Open and Close.
 */
#include "leaderboards/nodes/leaderboard_nodes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/exceptions.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/leaderboard_tournament_score.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/node_factory.h"
#include "navigation/navigation_fixture.h"
#include "navigation/screens/notice_modal.h"
#include "platform/ui/button.h"
#include "platform/scene/scene_object.h"
#include "support/test_module_manager.h"
#include "tournaments/base_tournament_manager.h"
#include "support/recording_leaderboard_modal.h"

namespace Quenfold::Testing {
namespace {

class FakeLeaderboard : public LeaderboardBase {
 public:
  // Zeroes the reward as well as logging the type, so a node asked again after its detach finds
  // nothing left to show. The log lets a test count the clears: ten showings leave ten entries.
  void ClearLastVersionReward(LeaderboardTypes::Types type) override {
    cleared.push_back(type);
    reward = 0;
  }
  // Only the weekly global board has a reward here. A node that asked about another type would
  // read 0 and stay invalid where the tests expect it to open.
  int GetLastVersionRewardQuantity(LeaderboardTypes::Types type) override { return type == LeaderboardTypes::Types::GLOBAL_WEEKLY ? reward : 0; }
  int reward = 0;
  std::vector<LeaderboardTypes::Types> cleared;
};

class Classic : public BaseTournamentManager {
 public:
  // The optional holds a value even at 0, so the lose node has to look at the number: 0 means
  // nothing to wait out, 30 means the screen opens.
  std::optional<std::int64_t> CooldownSecondsRemainedBetweenTournaments() override { return cooldown; }
  std::int64_t cooldown = 0;
};

// The flows below register this type by its name as a string, so the two names must stay equal for
// the screen to find its node.
struct TestLeaderboardScreen : QFScreen {
  TestLeaderboardScreen() : QFScreen(false, ScreenType::Modal) {}
};

class LeaderboardNodesTest : public NavigationTest {
 protected:
  // Prefs are reset on both sides of a test: the stored move to a new leaderboard would otherwise
  // keep NewLeaderboardMenuNode valid in a later test.
  LeaderboardNodesTest() { QFPlayerPrefs::ResetForTests(); }
  ~LeaderboardNodesTest() override {
    // Sticky events stay on the bus and reach later subscribers. These were built from pointers to
    // managers that the test owns, so they must go before another test creates a node that would
    // receive them.
    bus().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<LeaderboardBase>>();
    bus().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>();
    QFPlayerPrefs::ResetForTests();
  }
  // The event takes the manager's address and no ownership, so the manager must live as long as a
  // node may still be asked.
  void AnnounceLeaderboard(LeaderboardBase* manager) {
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(manager));
  }
  void AnnounceTournaments(BaseTournamentManager* manager) {
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(manager));
  }
  // The node's modal as a template of its own feature, going into a slot of its own.
  void AddModalTemplate(const std::string& feature, const std::string& resource) {
    // The lambda copies the resource name because it runs later, when the node loads its modal,
    // and the reference passed in may be a temporary that is gone by then.
    bundle->AddTemplate(feature, "default", resource, [resource](SceneObject* parent) {
      SceneObject* content = platform::CreateUiObject(resource, parent);
      content->AddComponent<Modals::ModalInsertable>()->labels = std::vector<std::string>{"slot_" + resource};
      content->AddComponent<RecordingLeaderboardModal>();
      return content;
    });
  }

  FakeLeaderboard leaderboard;
  TestModuleManager modules;
};

// Follows the no-argument answer from no manager (false) through reward 0 (false) to reward 5
// (true), while a boolean settles it either way, even before a manager is known. The second node
// is created after the announcement, so it can learn of the manager only from the sticky event.
TEST_F(LeaderboardNodesTest, TheRewardShowsWhileTheEndedVersionsRewardIsKeptAndIsForgottenAtDetach) {
  LeaderboardRewardNode before;
  EXPECT_FALSE(before.IsValid({}));  // no leaderboard manager yet
  EXPECT_TRUE(before.IsValid(true));
  AnnounceLeaderboard(&leaderboard);
  EXPECT_FALSE(before.IsValid({}));
  leaderboard.reward = 5;
  EXPECT_TRUE(before.IsValid({}));
  EXPECT_FALSE(before.IsValid(false));

  LeaderboardRewardNode node;
  ASSERT_TRUE(node.IsValid({}));
  node.Deattach(nullptr, {});
  EXPECT_EQ(leaderboard.cleared, std::vector<LeaderboardTypes::Types>{LeaderboardTypes::Types::GLOBAL_WEEKLY});
  EXPECT_FALSE(node.IsValid({}));
}

// Shows the same node ten times: a subscription added at a showing and not dropped again would
// raise the listener count.
TEST_F(LeaderboardNodesTest, TenShowingsOfTheRewardKeepTheSubscriptionsFlat) {
  AddModalTemplate(LeaderboardRewardNode::kFeatureSlug, LeaderboardRewardNode::kModalResource);
  BuildNavigationScene();
  AnnounceLeaderboard(&leaderboard);
  LeaderboardRewardNode node;
  RecordingNode below("below", journal);
  auto flow = std::make_shared<TestFlow>();
  flow->registrations = {{"TestModalScreen", &below}, {"TestLeaderboardScreen", &node}};
  Navigation::Manager manager(flow);
  manager.Setup();
  bus().Publish(NavigationChannel::Open(std::make_shared<TestModalScreen>()));
  // Counted after the setup and the first screen, so that whatever they subscribe already belongs
  // to the number the loop must return to.
  const int subscribers = bus().GetNumberOfListeners<StickyChannel::ProviderRequestAsync<LeaderboardBase>>();
  for (int i = 0; i < 10; ++i) {
    // The previous close cleared the reward and left the node invalid, as the loop's last check
    // shows, so a new showing starts with a fresh reward.
    leaderboard.reward = 3;
    auto screen = std::make_shared<TestLeaderboardScreen>();
    bus().Publish(NavigationChannel::Open(screen));
    Step(60);
    ASSERT_TRUE(node.isAttached);
    ASSERT_NE(node.modal(), nullptr);
    bus().Publish(NavigationChannel::Close(screen));
    Step(60);
    ASSERT_FALSE(node.isAttached);
    EXPECT_FALSE(node.IsValid({}));
  }
  EXPECT_EQ(bus().GetNumberOfListeners<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(), subscribers);
  EXPECT_EQ(leaderboard.cleared.size(), 10u);
  // The kept manager is the latest one announced.
  FakeLeaderboard next;
  next.reward = 1;
  AnnounceLeaderboard(&next);
  EXPECT_TRUE(node.IsValid({}));
}

// True is answered without looking for a manager, while an empty argument needs one that has a
// cooldown: without it IsValid throws. With 30 seconds left the node opens, yet an explicit false
// still refuses.
TEST_F(LeaderboardNodesTest, TheLoseScreenWaitsOutTheCooldownOfTheClassicTournaments) {
  LeaderboardLoseNode node;
  EXPECT_TRUE(node.ignoreExitTransition);
  EXPECT_TRUE(node.IsValid(true));
  try {
    node.IsValid({});
    // Reached only when IsValid returns normally. The try block is used instead of EXPECT_THROW
    // because the message is compared too.
    ADD_FAILURE() << "no error without the classic tournament manager";
  } catch (const Exception& ex) {
    EXPECT_STREQ(ex.what(), LeaderboardLoseNode::kNoManagerMessage);
  }
  // A subclass that adds no cooldown of its own: being some tournament manager is not enough for
  // the lose node, which must still throw.
  class Orlun : public BaseTournamentManager {
  } orlun;
  AnnounceTournaments(&orlun);
  EXPECT_THROW(node.IsValid({}), Exception);
  Classic classic;
  AnnounceTournaments(&classic);
  EXPECT_FALSE(node.IsValid({}));
  classic.cooldown = 30;
  EXPECT_TRUE(node.IsValid({}));
  EXPECT_FALSE(node.IsValid(false));
}

// One node runs through the cases in order, so the string after "boxed false" also proves that the
// rank-up flag is set back to false and does not stay on from the previous opening.
TEST_F(LeaderboardNodesTest, TheTournamentLeaderboardSkipsItsRankUpOnlyWhenABooleanOpensIt) {
  struct Case {
    const char* name;
    std::any args;
    bool valid;
    bool skipsRankUp;
  };
  const std::vector<Case> cases{{"no argument", std::any(), true, false},
                                {"boxed true", true, true, true},
                                {"boxed false", false, false, true},
                                {"another argument", std::string("x"), true, false}};
  LeaderboardTournamentNode node;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(node.IsValid(c.args), c.valid);
    EXPECT_EQ(node.forceDisableRankUpAnimation, c.skipsRankUp);
    SceneObject* content = SceneObject::Create("LeaderboardModal");
    auto* modal = content->AddComponent<RecordingLeaderboardModal>();
    node.CustomModalSetup(content);
    EXPECT_EQ(modal->rankUpAnimationDisabled, c.skipsRankUp);
  }
  // The modal is preloaded only where the build has the tournament score multiplier.
  EXPECT_FALSE(node.GetResourcePaths().has_value());
  // The same node answered without paths a moment ago, so it has to look for the module at the
  // time of the call and not keep an earlier result.
  LeaderboardTournamentScoreQFModule scores;
  modules.Add(&scores);
  ASSERT_TRUE(node.GetResourcePaths().has_value());
  EXPECT_EQ(node.GetResourcePaths()->GetResources().at(0).path, node.GetResourceSlug("LeaderboardModal"));
}

// Two separate reasons make this node valid: a reset event that carries true, which Deattach
// forgets, and the stored pref, which Deattach must leave alone.
TEST_F(LeaderboardNodesTest, TheNewLeaderboardMenuFollowsResetsThatMoveAndTheStoredMove) {
  NewLeaderboardMenuNode node;
  EXPECT_FALSE(node.IsValid({}));
  bus().Publish(LeaderboardChannel::LeaderboardReset(false));
  EXPECT_FALSE(node.IsValid({}));
  bus().Publish(LeaderboardChannel::LeaderboardReset(true));
  EXPECT_TRUE(node.IsValid({}));
  node.Deattach(nullptr, {});
  EXPECT_FALSE(node.IsValid({}));
  // The leaderboard manager's stored move keeps it valid after its modal closed.
  QFPlayerPrefs::SetPref(LeaderboardBase::moveToNewLeaderboardPPKey, true);
  EXPECT_TRUE(node.IsValid({}));
  node.Deattach(nullptr, {});
  EXPECT_TRUE(node.IsValid({}));
  EXPECT_TRUE(QFPlayerPrefs::GetPref(LeaderboardBase::moveToNewLeaderboardPPKey, false));
}

TEST_F(LeaderboardNodesTest, TheWinLeaderboardAlwaysOpensAndTheFlowsFindTheNodesByScreen) {
  LeaderboardWinNode win;
  EXPECT_TRUE(win.IsValid({}));
  // A screen name without a registration and one registered for another node type both end in a
  // null cast, so this one check covers both.
  EXPECT_NE(dynamic_cast<LeaderboardLoseNode*>(Navigation::NodeFactory::Create("LeaderboardLoseScreen").get()), nullptr);
  EXPECT_NE(dynamic_cast<LeaderboardTournamentNode*>(Navigation::NodeFactory::Create("LeaderboardTournamentScreen").get()),
            nullptr);
  EXPECT_NE(dynamic_cast<LeaderboardWinNode*>(Navigation::NodeFactory::Create("LeaderboardWinScreen").get()), nullptr);
  EXPECT_NE(dynamic_cast<NewLeaderboardMenuNode*>(Navigation::NodeFactory::Create("NewLeaderboardMenuScreen").get()),
            nullptr);
  EXPECT_NE(dynamic_cast<LeaderboardRewardNode*>(Navigation::NodeFactory::Create("LeaderboardRewardScreen").get()),
            nullptr);
}

TEST_F(LeaderboardNodesTest, TheTournamentWinShowsItsNoticeWhichItsButtonCloses) {
  RegisterLeaderboardNotices(*bundle);
  BuildNavigationScene();
  LeaderboardWinNode node;
  RecordingNode below("below", journal);
  auto flow = std::make_shared<TestFlow>();
  flow->registrations = {{"TestModalScreen", &below}, {"TestLeaderboardScreen", &node}};
  Navigation::Manager manager(flow);
  manager.Setup();
  bus().Publish(NavigationChannel::Open(std::make_shared<TestModalScreen>()));
  bus().Publish(NavigationChannel::Open(std::make_shared<TestLeaderboardScreen>()));
  Step(60);
  ASSERT_TRUE(node.isAttached);
  auto* notice = root->GetComponentInChildren<NoticeModal>();
  ASSERT_NE(notice, nullptr);
  // The press has to travel the whole way, from the notice through the navigation manager to the
  // node's detach.
  notice->button->Press();
  Step(60);
  EXPECT_FALSE(node.isAttached);
}

}  // namespace
}  // namespace Quenfold::Testing
