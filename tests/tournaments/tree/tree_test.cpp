#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/game_object_helper.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/piggy_bank/piggy_bank_qf_module.h"
#include "navigation/core/manager.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node_transition_common_element.h"
#include "navigation/quit_screen_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "navigation/nodes/feature_nodes.h"
#include "platform/scene/handle.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "round/levels/single_player_helper_qf_module.h"
#include "round/players/player.h"
#include "support/test_module_manager.h"
#include "tournaments/manager/player_match.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/manager/tournament_model.h"
#include "tournaments/tournament_channel.h"
#include "tournaments/tournament_tree_channel.h"
#include "tournaments/tree/sample_bracket.h"
#include "tournaments/tree/tree_bracket.h"
#include "tournaments/tree/tree_modal.h"
#include "tournaments/tree/tree_templates.h"
#include "tournaments/tree/tree_view_model.h"
#include "tournaments/tree/tree_view_model_piggy_bank.h"
#include "quests/quest_channel.h"
#include "quests/manager/quest_manager.h"
#include "ui/avatars/avatar_view.h"
#include "ui/avatars/avatar_view_piggy_bank.h"

namespace Quenfold::Testing {
namespace {

using RAVazuruzud::AvatarView;
using RAVazuruzud::QFNavigationChannel;

class Tournaments : public TournamentManager {
 public:
  void EndTournament(bool userWon, bool quitFromTree) override { ended.push_back({userWon, quitFromTree}); }
  void ResetCooldown() override { ++cooldownResets; }
  std::vector<std::pair<bool, bool>> ended;
  int cooldownResets = 0;
};

// The bracket opened through the navigation over a root screen, on a sample tournament at a stage.
class TreeTest : public NavigationTest {
 public:
  void Open(int stage, bool faster = false, bool piggyBank = false) {
    if (faster) {
      modules.Add(&helper);
    }
    TreeTemplates::Register(*bundle, piggyBank);
    if (FeatureInventory* avatars = RuntimeFeatureBundle::InBuild()->Find("Avatar")) {
      for (const char* resource : {"Avatar", RAVazuruzud::AvatarViewPiggyBank::kPiggyBankResource}) {
        bundle->AddAsset("Avatar", "default", resource, avatars->GetResourceReferenceFromFirstSkin(resource));
      }
    }
    BuildNavigationScene();
    flow->registrations = {{"ApplicationRoot", &rootNode}, {"TournamentTreeScreen", &treeNode}};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    sample = std::make_unique<SampleBracket>(stage);
    tournaments.tournamentModel = sample->model.get();
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournaments));
    bus().AddListener<TournamentTreeChannel::LocalPlayerAvatarAnimationFinished>(&owner, [this](auto& e) { userLanded.push_back(e.roundNumber); });
    bus().AddListener<TournamentChannel::TournamentTreeCupAnimationStarted>(&owner, [this](auto&) {
      ++cupStarted;
      cupAt = now;
    });
    bus().Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::ApplicationRoot>()));
    bus().Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::TournamentTreeScreen>()));
    for (int frame = 0; frame < 300 && Content() == nullptr; ++frame) Step();
    view = Content() ? Content()->GetComponentInChildren<TreeViewModel>(true) : nullptr;
    if (view == nullptr) {
      for (const auto& line : logs.Lines()) std::cerr << line.text << "\n";
      for (const auto& entry : *journal) std::cerr << entry << "\n";
      throw std::runtime_error("the bracket did not open");
    }
    auto original = view->onFinished;
    view->onFinished = [this, original] {
      finishedAt = now;
      Snapshot();
      if (original) original();
    };
  }
  ~TreeTest() override {
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>();
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<QuestManager>>();
    EventBus::Instance().RemoveAllListeners(&owner);
  }
  void TearDown() override {
    manager.reset();
    NavigationTest::TearDown();
  }
  SceneObject* Content() { return treeNode.modalView() ? treeNode.modalView()->myContentGO.Get() : nullptr; }
  // A finger on the modal's X, as a player presses it.
  void TapClose() {
    SceneObject* close = treeNode.modalView() ? treeNode.modalView()->myCloseButton.Get() : nullptr;
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->ActiveInHierarchy());
    platform::Vector3 corners[4];
    platform::RectTransform::Of(close)->GetWorldCorners(corners);
    const platform::Vector2 at{(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
    events.PointerDown(0, at);
    Step();
    events.PointerUp(0, at);
    Step();
  }
  void Run(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) {
      Step();
      now += kFrame;
    }
  }
  // Runs until the bracket asks to close (at most a minute); the time it took.
  float RunUntilFinished() {
    while (finishedAt < 0.0f && now < 60.0f) Run(kFrame);
    return finishedAt;
  }
  // What the bracket shows when it asks to close, kept past its destruction.
  void Snapshot() {
    shown.clear();
    for (int round = 1; round <= 3; ++round) {
      for (std::size_t cell = 0; cell < view->Cells(round).size(); ++cell) {
        for (int which = 0; which < 2; ++which) shown[{round, static_cast<int>(cell), which}] = PlayerIn(round, static_cast<int>(cell), which);
      }
    }
    lit.clear();
    for (TreeBracketViewModel* line : view->GetSceneObject()->GetComponentsInChildren<TreeBracketViewModel>(true)) {
      if (line->IsHighlighted()) lit.insert(line->GetSceneObject()->Name());
    }
    winner = view->WinnerAvatar() ? view->WinnerAvatar()->GetModel() : nullptr;
    winnerTagged = view->WinnerAvatar() &&
                   view->WinnerAvatar()->GetSceneObject()->GetComponent<Navigation::NodeTransitionCommonElement>() != nullptr;
    winnerShown = view->winnerGO && view->winnerGO->ActiveSelf();
  }
  Player* PlayerIn(int round, int cell, int which) {
    const PlayerMatchInTree& c = view->Cells(round).at(static_cast<std::size_t>(cell));
    AvatarView* avatar = which == 0 ? c.avatarView1 : c.avatarView2;
    return avatar ? avatar->GetModel() : nullptr;
  }
  bool Lit(const std::string& name) const { return lit.count(name) > 0; }
  Player* Shown(int round, int cell, int which) const { return shown.at({round, cell, which}); }

  TestModuleManager modules;
  SinglePlayerHelperQFModule helper;
  RecordingNode rootNode{"root", journal};
  Navigation::TournamentTreeNode treeNode;
  std::shared_ptr<TestFlow> flow = std::make_shared<TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
  std::unique_ptr<SampleBracket> sample;
  Tournaments tournaments;
  TreeViewModel* view = nullptr;
  ListenerOwner owner;
  std::vector<int> userLanded;
  int cupStarted = 0;
  float cupAt = -1.0f;
  float now = 0.0f;
  float finishedAt = -1.0f;
  std::map<std::tuple<int, int, int>, Player*> shown;
  std::set<std::string> lit;
  Player* winner = nullptr;
  bool winnerTagged = false;
  bool winnerShown = false;
};

TEST(TreeSlotPath, NamesTheSlotOfARoundsPlayer) {
  EXPECT_EQ(TreeViewModel::SlotPath(1, 0), "TourneyTree/Round1/round1_player0/round1_player0_tree_slot");
  EXPECT_EQ(TreeViewModel::SlotPath(2, 3), "TourneyTree/Round2/round2_player3/round2_player3_tree_slot");
}

TEST(TreeTimings, TheFasterTableNeverLetsAnOpponentWait) {
  const auto& normal = TreeViewModel::NormalTimings();
  const auto& faster = TreeViewModel::FasterTimings();
  struct Row {
    const char* name;
    float normal;
    float faster;
  };
  for (const Row& row : {Row{"max_loading", 5.0f, 2.0f}, Row{"max_progress", 12.0f, 0.0f}, Row{"winner_duration", 2.5f, 1.0f},
                         Row{"wait_before_round1", 1.0f, 0.5f}, Row{"wait_before_round2", 1.5f, 0.5f},
                         Row{"wait_before_round4", 0.5f, 0.25f}, Row{"fade_out_tree", 2.0f, 1.4f}}) {
    EXPECT_FLOAT_EQ(normal.at(row.name), row.normal) << row.name;
    EXPECT_FLOAT_EQ(faster.at(row.name), row.faster) << row.name;
  }
}

// Every stage shows each round's pairings in its cells, in match order, and the cells of later
// rounds point at the two cells that feed them.
TEST_F(TreeTest, TheCellsHoldTheTournamentsPairingsAndTheirFeedingCells) {
  Open(3);
  Run(0.5f);
  for (int round = 1; round <= 3; ++round) {
    const auto& cells = view->Cells(round);
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(1 << (3 - round)));
    const auto matches = sample->model->GetPlayerMatches(round);
    for (std::size_t i = 0; i < matches.size(); ++i) {
      EXPECT_EQ(cells[i].match, matches[i]) << round << "/" << i;
      if (round > 1) {
        EXPECT_EQ(cells[i].previousMatch1, &view->Cells(round - 1)[2 * i]);
        EXPECT_EQ(cells[i].previousMatch2, &view->Cells(round - 1)[2 * i + 1]);
      }
    }
  }
  for (int p = 0; p < 8; ++p) EXPECT_EQ(PlayerIn(1, p / 2, p % 2), sample->players[static_cast<std::size_t>(p)].get());
  EXPECT_EQ(PlayerIn(2, 0, 0), sample->User());
}

TEST_F(TreeTest, BeforeRoundOneTheUserIsThereAtOnceAndTheScreenClosesASecondAfterTheLastOpponent) {
  Open(1);
  Run(0.3f);  // the slots are built one a frame
  const auto& cells = view->Cells(1);
  EXPECT_FALSE(cells[0].avatarView2->LoadingShown()) << "the user waits for no one";
  float lastShown = 0.0f;
  while (now < 6.0f) {
    Run(kFrame);
    bool allShown = true;
    for (const auto& cell : cells) allShown = allShown && !cell.avatarView1->LoadingShown() && !cell.avatarView2->LoadingShown();
    if (allShown) {
      lastShown = now;
      break;
    }
  }
  ASSERT_GT(lastShown, 0.0f) << "every opponent appears within max_loading";
  // The user's match is tagged for the transition to the round.
  EXPECT_NE(cells[0].avatarView2->GetSceneObject()->GetComponent<Navigation::NodeTransitionCommonElement>(), nullptr);
  EXPECT_NE(cells[0].avatarView1->GetSceneObject()->GetComponent<Navigation::NodeTransitionCommonElement>(), nullptr);
  EXPECT_EQ(cells[1].avatarView1->GetSceneObject()->GetComponent<Navigation::NodeTransitionCommonElement>(), nullptr);
  EXPECT_NEAR(RunUntilFinished() - lastShown, 1.0f, 0.1f);
}

TEST_F(TreeTest, BeforeRoundTwoTheWinnersFlyOnAndTheirLinesLight) {
  Open(2, true);
  const float finished = RunUntilFinished();
  // Faster table: one frame, no decision wait, a 1 s flight, then wait_before_round2.
  EXPECT_GT(finished, 1.5f);
  EXPECT_LT(finished, 2.5f);
  EXPECT_EQ(userLanded, std::vector<int>{1});
  for (int p = 0; p < 4; ++p) {
    Player* winner = sample->model->GetPlayerMatches(1)[static_cast<std::size_t>(p)]->GetWinner();
    EXPECT_EQ(Shown(2, p / 2, p % 2), winner) << p;
  }
  // The user (round 1 player 1) won: its out and joining lines and round 2 player 0's in-line lit;
  // the loser's and round 2's out-lines not.
  EXPECT_TRUE(Lit("round1_player1_bracket_out"));
  EXPECT_TRUE(Lit("round1_player1_bracket_vertical"));
  EXPECT_TRUE(Lit("round2_player0_bracket_in"));
  EXPECT_FALSE(Lit("round1_player0_bracket_out"));
  EXPECT_FALSE(Lit("round2_player0_bracket_out"));
}

TEST_F(TreeTest, BeforeRoundTwoItClosesOnTheUsersMatchWhateverTheOthersStillDo) {
  Open(2);
  // With the normal table the user's opponent may wait up to 12 s; the screen waits for it only.
  const float finished = RunUntilFinished();
  EXPECT_EQ(Shown(2, 0, 0), sample->User());
  EXPECT_NE(Shown(2, 0, 1), nullptr);
  EXPECT_GE(finished, 2.5f + 1.5f);
  EXPECT_LT(finished, 12.0f + 2.5f + 1.5f + 0.3f);
}

TEST_F(TreeTest, AfterTheFinalTheWinnerRisesToTheCupAndTheBracketFades) {
  Open(4, true);
  const float finished = RunUntilFinished();
  EXPECT_EQ(cupStarted, 1);
  EXPECT_EQ(winner, sample->User());
  EXPECT_TRUE(winnerShown);
  // From the cup's start: the flight, half the fade, the move to the middle and wait_before_round4.
  EXPECT_NEAR(finished - cupAt, 1.0f + 0.7f + 0.4f + 0.25f, 0.1f);
  EXPECT_TRUE(winnerTagged);
}

// The close button before round 1 ends the tournament as a quit without a cooldown and goes to
// the root; before round 2 it asks whether to quit and leaves the tournament alone.
TEST_F(TreeTest, ClosingBeforeRoundOneQuitsWithoutCooldown) {
  Open(1);
  Run(0.5f);
  int resets = 0;
  bus().AddListener<NavigationChannel::ResetStack>(&owner, [&resets](auto&) { ++resets; });
  TapClose();
  ASSERT_EQ(tournaments.ended.size(), 1u);
  EXPECT_EQ(tournaments.ended[0], std::make_pair(false, true));
  EXPECT_EQ(tournaments.cooldownResets, 1);
  EXPECT_EQ(resets, 1);
}

TEST_F(TreeTest, ClosingBeforeRoundTwoAsksToQuit) {
  Open(2);
  Run(0.5f);
  std::vector<std::string> opened;
  bus().AddListener<NavigationChannel::Open>(&owner, [&opened](NavigationChannel::Open& e) { opened.push_back(e.screen->name()); });
  TapClose();
  EXPECT_TRUE(tournaments.ended.empty());
  EXPECT_EQ(tournaments.cooldownResets, 0);
  ASSERT_FALSE(opened.empty());
  EXPECT_NE(opened[0].find("QuitScreen"), std::string::npos) << opened[0];
}

// While the player is asked whether to quit, the bracket waits with its end; kept playing, it
// closes on.
TEST_F(TreeTest, TheBracketWaitsForTheQuitQuestionItsXAsked) {
  Open(2, true);
  Run(0.5f);
  TapClose();
  bus().Publish(QuitScreenChannel::QuitScreenOpened(TournamentType::Normal, 2, true));
  Run(6.0f);
  ASSERT_GT(finishedAt, 0.0f) << "the winners have flown";
  EXPECT_NE(Content(), nullptr) << "still up under the question";
  bus().Publish(QuitScreenChannel::QuitScreenClosed(TournamentType::Normal, 2, true));
  Run(1.0f);
  EXPECT_EQ(Content(), nullptr);
}

TEST_F(TreeTest, ATemplateWithoutASlotFailsNamingIt) {
  Open(2);
  // The slot goes before the view builds the bracket, which it does over the next frames.
  SceneObject* slot = view->GetSceneObject()->Find(TreeViewModel::SlotPath(2, 3));
  ASSERT_NE(slot, nullptr);
  slot->SetName("gone");
  Run(1.0f);
  EXPECT_TRUE(logs.Contains(
                            "Tree prefab malformed, cannot find TourneyTree/Round2/round2_player3/round2_player3_tree_slot"));
}

// The piggy-bank bracket pools the avatar with the badge: while the user flies on, the slot it
// flies to shows what the won round adds to the piggy bank; no opponent's does, and the badge goes
// when the user lands.
TEST_F(TreeTest, ThePiggyBankBracketShowsTheUsersRoundRewardWhileTheUserFlies) {
  PiggyBankQFModule piggyBank;
  modules.Add(&piggyBank);
  Open(2, false, true);
  Run(1.0f);
  ASSERT_TRUE(userLanded.empty()) << "the user is still on the way";
  const PlayerMatchInTree& userCell = view->Cells(2).at(0);
  ASSERT_NE(userCell.match, nullptr);
  ASSERT_TRUE(userCell.match->GetPlayer1()->isLocalPlayer);
  int badges = 0;
  for (int round = 1; round <= 3; ++round) {
    for (const PlayerMatchInTree& cell : view->Cells(round)) {
      for (AvatarView* avatar : {cell.avatarView1, cell.avatarView2}) {
        auto* piggy = dynamic_cast<RAVazuruzud::AvatarViewPiggyBank*>(avatar);
        ASSERT_NE(piggy, nullptr) << "round " << round;
        ASSERT_NE(piggy->piggyBank.Get(), nullptr);
        if (!piggy->piggyBank->ActiveSelf()) continue;
        ++badges;
        EXPECT_EQ(avatar, userCell.avatarView1) << "only the user's next slot shows the badge";
        EXPECT_EQ(piggy->piggyBankReward->GetText(), "+1");
      }
    }
  }
  EXPECT_EQ(badges, 1);
  auto* target = dynamic_cast<RAVazuruzud::AvatarViewPiggyBank*>(userCell.avatarView1);
  while (userLanded.empty() && now < 10.0f) Run(kFrame);
  ASSERT_EQ(userLanded, std::vector<int>{1});
  EXPECT_FALSE(target->piggyBank->ActiveSelf());
}

// The piggy-bank bracket with quests: while the last round's quest progress is being sent, the
// user flies on at once and the user's opponent waits for the update, at most its hold.
class QuestsTreeTest : public TreeTest {
 public:
  void OpenWhileSending(int stage) {
    quests.isUpdateRequestRunning = true;
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<QuestManager>>(&quests));
    Open(stage, false, true);
    withQuests = dynamic_cast<TreeViewModelPiggyBankAndQuests*>(view);
    ASSERT_NE(withQuests, nullptr);
  }
  // The second player of the user's round-2 cell has landed.
  bool OpponentLanded() { return PlayerIn(2, 0, 1) != nullptr; }
  QuestManager quests;
  TreeViewModelPiggyBankAndQuests* withQuests = nullptr;
};

TEST_F(QuestsTreeTest, WithoutANoticeTheHoldsEndFliesTheOpponentSoTheBracketCloses) {
  OpenWhileSending(2);
  Run(3.1f);
  EXPECT_EQ(userLanded, std::vector<int>{1}) << "the user flies at once";
  EXPECT_FALSE(OpponentLanded()) << "its opponent waits for the quest update";
  // The slots take a few frames, then the 3 s hold, the 2.5 s flight and wait_before_round2.
  const float finished = RunUntilFinished();
  EXPECT_NE(Shown(2, 0, 1), nullptr);
  EXPECT_GT(finished, 3.0f + 2.5f + 1.5f);
  EXPECT_LT(finished, 3.0f + 2.5f + 1.5f + 0.8f);
  // A notice after the hold flies nothing more.
  bus().Publish(QuestChannel::FinishedUpdateProgressForQuests());
  Run(3.0f);
  EXPECT_EQ(userLanded, std::vector<int>{1});
}

TEST_F(QuestsTreeTest, ANoticeWithinTheHoldFliesTheOpponentAtOnce) {
  OpenWhileSending(2);
  Run(1.0f);
  EXPECT_FALSE(OpponentLanded());
  bus().Publish(QuestChannel::FinishedUpdateProgressForQuests());
  const platform::Handle<TreeViewModelPiggyBankAndQuests> quests = withQuests;
  const float finished = RunUntilFinished();
  EXPECT_NE(Shown(2, 0, 1), nullptr);
  EXPECT_NEAR(finished, 1.0f + 2.5f + 1.5f, 0.2f);
  // The bracket may be gone by its end; then nothing of it waits any more.
  if (TreeViewModelPiggyBankAndQuests* still = quests.Get()) {
    EXPECT_FALSE(still->delayForUpdateRunning);
  }
}

TEST_F(QuestsTreeTest, WithQuestsUnchangedNoPanelIsAttached) {
  OpenWhileSending(3);
  Run(0.5f);
  EXPECT_EQ(withQuests->questViewModel, nullptr);
  EXPECT_FALSE(quests.didReceiveNewQuests);
}

}  // namespace
}  // namespace Quenfold::Testing
