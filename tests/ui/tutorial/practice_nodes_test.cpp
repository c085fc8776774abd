/*
 * Runs the practice round's navigation nodes without a navigation scene and checks when they are
 * valid, what they ask of the tournament manager and what they send when the round ends. The
 * manager and an in-memory tutorial storage reach the nodes through sticky provider messages, and
 * navigation and currency events are recorded in one ordered list. Attaching a node that opens a
 * modal throws here, so the helpers swallow the exception and the tests rely on the work done
 * before it. PracticeGameNode::IsValid is more than a question: it starts the practice match.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/type_name.h"
#include "economy/currencies_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node_factory.h"
#include "platform/system/application.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "round/result_type.h"
#include "support/core_fixture.h"
#include "support/test_module_manager.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/manager/tournament_model.h"
#include "tournaments/navigation_channel_tournament.h"
#include "ui/ftue_qf_module.h"
#include "ui/tutorial/ftue_storage_default_mobile.h"
#include "ui/tutorial/practice_nodes.h"

namespace Quenfold {
namespace {

// Records the calls by name and in order and starts nothing, so practiceModel stays empty until a
// test fills it.
class FakeManager : public TournamentManager {
 public:
  void StartPracticeMatch() override { calls.push_back("StartPracticeMatch"); }
  void ResetCooldown() override { calls.push_back("ResetCooldown"); }
  std::vector<std::string> calls;
};

// Only the kind of result matters to the nodes here, so the scores are fixed at 0. Win and loss
// come from the shared IsWin and IsLose, which leaves the classing of a forfeit to them.
class Result : public IEndGameResult {
 public:
  explicit Result(ResultType type) : type_(type) {}
  ResultType GetResult() const override { return type_; }
  std::int64_t GetLocalUserScore() const override { return 0; }
  std::int32_t GetLocalUserCardsSent() const override { return 0; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return 0; }
  bool IsAnyWin() const override { return IsWin(type_); }
  bool IsAnyLose() const override { return IsLose(type_); }
  ResultType type_;
};

using Strings = std::vector<std::string>;

class PracticeNodesTest : public CoreTest {
 protected:
  PracticeNodesTest() {
    platform::Application::SetDebugBuildForTests(false);
    modules.Add(&module);
    // This amount comes back as "Magic+25" in the lists expected at a rewarded round end.
    module.ftue_finished_reward.OverwriteValue("25");
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<NavigationChannel::Open>(&heard, [this](NavigationChannel::Open& e) {
      sent.push_back("Open:" + ShortTypeName(typeid(*e.screen)));
    });
    bus.AddListener<NavigationChannel::Close>(&heard, [this](auto&) { sent.push_back("Close"); });
    bus.AddListener<NavigationChannel::CloseTransitionsAndResetStack>(&heard, [this](auto&) { sent.push_back("ResetStack"); });
    bus.AddListener<CurrenciesChannel::CheckAvailableCurrency<Currency::Magic>>(
        &heard, [this](auto&) { sent.push_back("CheckMagic"); });
    bus.AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>>(
        &heard, [this](CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>& e) {
          sent.push_back("Magic+" + std::to_string(e.quantity));
        });
  }
  // The listeners write into sent, so they have to leave the bus before the fixture's members are
  // destroyed.
  ~PracticeNodesTest() override { EventBus::Instance().RemoveAllListeners(&heard); }

  // Pass false to leave the storage out, for a node that needs only the manager.
  void Announce(bool storageToo = true) {
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&manager));
    if (storageToo) EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(&storage));
  }
  // Listens for the round end; the game modal itself needs the navigation scene, which this test
  // leaves out (attaching it fails after the subscription).
  static void Listen(PracticeGameNode& node) {
    try {
      node.Attach(nullptr, {});
    } catch (const std::exception&) {
    }
  }
  void EndRound(ResultType type) {
    EventBus::Instance().Publish(
        NavigationChannelTournament::TournamentRoundEnd(std::make_shared<Result>(type), 1, nullptr));
  }

  TestModuleManager modules;
  FtueQFModule module;
  FakeManager manager;
  FtueStorageDefaultMobileMemory storage;
  ListenerOwner heard;
  Strings sent;
};

TEST_F(PracticeNodesTest, ReachingThePracticeScreenStartsThePracticeMatchOnlyWhileTheTutorialRuns) {
  {
    // The node lives only in this scope, before anything is announced, so it can't pick up the
    // providers or start a match later.
    PracticeGameNode noStorage;
    EXPECT_FALSE(noStorage.IsValid({}));
    EXPECT_TRUE(logs.Contains("PracticeGameNode is missing StatsManager"));
  }
  Announce();
  struct Case {
    bool v2;
    bool finished;
    bool valid;
    Strings calls;
    int step;
  };
  // A finished tutorial makes the node invalid and leaves the manager alone. While it runs, a
  // valid answer starts the match and then resets the cooldown. With the second tutorial off, the
  // check also moves main from step 1 to 2; with it on, the step stays 1 until the round ends.
  const Case cases[] = {
      {true, true, false, {}, 1},
      {true, false, true, {"StartPracticeMatch", "ResetCooldown"}, 1},
      {false, false, true, {"StartPracticeMatch", "ResetCooldown"}, 2},
  };
  for (const Case& c : cases) {
    storage.SetFinished(c.finished, "main");
    // Outside a development build Reset keeps the finish flag, so the flag set just before
    // survives while the step returns to 1.
    storage.Reset("main");
    manager.calls.clear();
    module.ftue_v2_enabled.OverwriteValue(c.v2 ? "true" : "false");
    PracticeGameNode node;
    // Called exactly once per node, because each valid answer starts a match and would add to the
    // calls compared next.
    EXPECT_EQ(node.IsValid({}), c.valid);
    EXPECT_EQ(manager.calls, c.calls);
    EXPECT_EQ(storage.GetStepFor("main"), c.step);
  }
}

TEST_F(PracticeNodesTest, TheRoundEndFollowsTheSecondTutorialAndPaysTheRewardOnce) {
  Announce();
  struct Case {
    bool v2;
    ResultType result;
    Strings sent;
  };
  // With the second tutorial on, a forfeit is treated like a win: 25 magic, the result screen,
  // then the close. With it off nothing is paid; a forfeit resets the whole stack, and a loss
  // opens the result screen, closes and then has the magic balance checked.
  const Case cases[] = {
      {true, ResultType::Won, {"Magic+25", "Open:GameEndMetaScreen", "Close"}},
      {true, ResultType::Forfeit, {"Magic+25", "Open:GameEndMetaScreen", "Close"}},
      {false, ResultType::Forfeit, {"ResetStack"}},
      {false, ResultType::Lost, {"Open:GameEndMetaScreen", "Close", "CheckMagic"}},
  };
  for (const Case& c : cases) {
    storage.SetFinished(false, "main");
    // The step starts at 1 in each row, so a 2 after the round can only come from the round end.
    storage.Reset("main");
    module.ftue_v2_enabled.OverwriteValue(c.v2 ? "true" : "false");
    PracticeGameNode node;
    Listen(node);
    // Drops whatever attaching the node sent, so that only the round end is compared.
    sent.clear();
    EndRound(c.result);
    EXPECT_EQ(sent, c.sent) << ResultTypeName(c.result);
    EXPECT_EQ(storage.GetStepFor("main"), c.v2 ? 2 : 1);
    sent.clear();
    // A node that still listened would pay the reward a second time here.
    EndRound(c.result);
    EXPECT_TRUE(sent.empty()) << "the node stops listening at the round end";
  }
  // The tutorial is finished now: a second practice round pays nothing.
  module.ftue_v2_enabled.OverwriteValue("true");
  // 2 is the last main step, so setting it finishes the tutorial. The last row above left it at 1
  // and unfinished.
  storage.SetStepFor(2, "main", false);
  PracticeGameNode again;
  Listen(again);
  sent.clear();
  EndRound(ResultType::Won);
  EXPECT_EQ(sent, (Strings{"Open:GameEndMetaScreen", "Close"}));
}

TEST_F(PracticeNodesTest, TheAfterPracticeScreenNeedsAPracticeAndAResult) {
  Announce();
  // This node listens from its construction on: the finished game below reaches it though it is
  // never attached.
  AfterPracticeNode node;
  EXPECT_FALSE(node.IsValid({})) << "no practice model";
  manager.practiceModel = std::make_unique<PracticeGameModel>(ShuffleModel(1, true));
  EXPECT_FALSE(node.IsValid({})) << "no result";
  auto result = std::make_shared<Result>(ResultType::Won);
  EventBus::Instance().Publish(GameChannel::TheGameHasFinished(result));
  EXPECT_TRUE(node.IsValid({}));
  auto passed = std::make_shared<Result>(ResultType::Lost);
  // A std::any gives its content back only under the exact type stored, so the result is converted
  // to the interface pointer first. A result passed this way replaces the one heard on the bus.
  EXPECT_TRUE(node.IsValid(std::any(std::shared_ptr<IEndGameResult>(passed))));
  EXPECT_EQ(node.lastGameResult, passed);
  manager.tournamentModel = manager.practiceModel.get();
  EXPECT_FALSE(node.IsValid({})) << "a tournament runs";
  manager.tournamentModel = nullptr;

  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  // The flag is taken at the moment the game stops: false while main still runs, true once its
  // last step was reached before the stop.
  EXPECT_FALSE(node.rewardAlreadyReceived) << "the tutorial was still running";
  storage.SetStepFor(2, "main", false);
  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  EXPECT_TRUE(node.rewardAlreadyReceived);
  // Leaving the screen drops the result, so a later visit can't show an old round's.
  node.Deattach(nullptr, {});
  EXPECT_EQ(node.lastGameResult, nullptr);
}

// The practice match's start screen, made through the node factory under its screen's name.
TEST_F(PracticeNodesTest, ThePracticeStartScreenStartsThePracticeMatchWhileNoTournamentRuns) {
  auto attach = [](Navigation::Node& node) {
    try {
      node.Attach(nullptr, {});  // the dummy modal needs the navigation scene
    } catch (const std::exception&) {
    }
  };
  // Made before anything is announced, so this node has no manager. The cast below proves that the
  // factory knows the screen name and makes this very type for it.
  std::unique_ptr<Navigation::Node> made = Navigation::NodeFactory::Create(PracticeTournamentStartScreenNode::kScreenName);
  auto* alone = dynamic_cast<PracticeTournamentStartScreenNode*>(made.get());
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ(alone->GetFeatureSlug(), "TreeModal");
  EXPECT_TRUE(alone->IsValid({})) << "without a manager nothing holds it back";
  attach(*alone);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, PracticeTournamentStartScreenNode::missingManagerLine));

  Announce(false);
  PracticeTournamentStartScreenNode node;
  // The sticky manager is taken up in the constructor, before any attach.
  ASSERT_EQ(node.tm, &manager);
  struct Case {
    bool started;
    bool valid;
  };
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    manager.tournamentStarted = c.started;
    EXPECT_EQ(node.IsValid({}), c.valid) << c.started;
  }
  manager.tournamentStarted = false;
  attach(node);
  // Two nodes were attached but the match started once: the first had no manager and only logged
  // its error.
  EXPECT_EQ(manager.calls, (Strings{"StartPracticeMatch"})) << "no cooldown reset here, unlike the practice round";
}

}  // namespace
}  // namespace Quenfold
