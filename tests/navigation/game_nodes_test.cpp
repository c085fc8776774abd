/*
 * Attaches the round, four-kings and debug game nodes to screens, publishes round ends and checks
 * which navigation messages come out. The fixture's listeners turn the messages they hear into
 * strings in `sent`, so a test compares content and order in one step. Managers reach the nodes as
 * sticky provider messages, which a test publishes before it needs them, while balance, paying
 * status and tournament state are plain fields it sets. Attaching writes to `sent` too, so tests
 * about the end of a round clear it in between.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/user_manager.h"
#include "core/app/qf_module_manager_mockup.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/type_name.h"
#include "economy/currencies_channel.h"
#include "navigation/core/manager.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "navigation/nodes/game_node.h"
#include "navigation/nodes/game_orlun_node.h"
#include "navigation/orlun/orlun_detective_magic_screen_flow.h"
#include "platform/frame/clock.h"
#include "platform/scene/scene_object.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "round/result_type.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/base_tournament_manager_qf_module.h"
#include "tournaments/itournament.h"
#include "tournaments/navigation_channel_tournament.h"
#include "ui/ftue_qf_module.h"

namespace Quenfold {
// A declaration is enough, since the fixture only passes a pointer of this type along.
class MagicManager;
}  // namespace Quenfold

namespace Quenfold::Testing {
namespace {

using Navigation::GameNode;
using Strings = std::vector<std::string>;

// A result fixed at construction. Whatever is not Won or Won4K counts as a loss here, so Draw and
// Forfeit also answer true to IsAnyLose.
class FixedResult : public IEndGameResult {
 public:
  explicit FixedResult(ResultType r) : result(r) {}
  ResultType GetResult() const override { return result; }
  std::int64_t GetLocalUserScore() const override { return 0; }
  std::int32_t GetLocalUserCardsSent() const override { return 0; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return 0; }
  bool IsAnyWin() const override { return result == ResultType::Won || result == ResultType::Won4K; }
  bool IsAnyLose() const override { return !IsAnyWin(); }
  ResultType result;
};

// A tournament of three rounds. Tests set `finished` to choose between the next-round screen and
// the tournament-win screen.
class Knockout : public ITournament {
 public:
  ShuffleModel GetCurrentShuffle() const override { return {}; }
  int GetRoundNumber() const override { return round; }
  int GetNumberOfRounds() const override { return 3; }
  bool IsFinishedWithFinalePlayed() const override { return finished; }
  int round = 1;
  bool finished = false;
};

class Tournaments : public BaseTournamentManager {
 public:
  std::shared_ptr<IEndGameResult> GetGameResult() override { return result; }
  void SetCooldownTimeStarted(std::int64_t unixSeconds) override { cooldownStarted = unixSeconds; }
  std::shared_ptr<IEndGameResult> result;
  // Optional, so that a test can tell "never started" from a start time.
  std::optional<std::int64_t> cooldownStarted;
};

class Payer : public UserManager {
 public:
  PayingStatus UserPayingStatus() const override { return status; }
  PayingStatus status = PayingStatus::nonPayer;
};

// The round screens' nodes with their modal templates, the navigation messages they publish
// written as "<message>:<screen>", and the magic balance answered on the bus.
class GameNodesTest : public NavigationTest {
 public:
  GameNodesTest() {
    for (const auto& [feature, resource] : {std::pair{"GameModal", "GameModal"}, std::pair{"GameModal", "DebugGameModal"},
                                            std::pair{"4kingsAnimation", "4KingsAnimationModal"}}) {
      // The init-capture gives the builder its own copy of the name, which stays valid after the
      // loop and its list are gone.
      bundle->AddTemplate(feature, "default", resource, [resource = std::string(resource)](SceneObject* parent) {
        SceneObject* content = platform::CreateUiObject(resource, parent);
        content->AddComponent<Modals::ModalInsertable>()->labels = std::vector<std::string>{"slot_modal"};
        return content;
      });
    }
    BuildNavigationScene();
    // The listeners copy this small lambda, so it may go out of scope when the constructor ends;
    // the `this` inside it stays valid.
    auto note = [this](const std::string& what) { sent.push_back(what); };
    bus().AddListener<NavigationChannel::Open>(&owner, [note](NavigationChannel::Open& e) { note("Open:" + e.screen->name()); });
    bus().AddListener<NavigationChannel::Continue>(
        &owner, [note](NavigationChannel::Continue& e) { note("Continue:" + e.screen->name()); });
    bus().AddListener<NavigationChannel::Close>(&owner, [note](NavigationChannel::Close& e) {
      // A close may come without a sender, and is then written as "Close:none".
      note("Close:" + (e.sender ? e.sender->name() : std::string("none")));
    });
    bus().AddListener<NavigationChannel::CloseTransitionsAndResetStack>(&owner, [note](auto&) { note("ResetStack"); });
    bus().AddListener<NavigationChannelTournament::TournamentRoundStart>(&owner, [note](auto&) { note("RoundStart"); });
    bus().AddListener<GameModalResumed>(&owner, [note](auto&) { note("Resumed"); });
    // Reads `magic` at the moment of the question, so a test may change the balance after the
    // fixture is built.
    bus().AddListener<CurrenciesChannel::GetAvailableCurrency<Currency::Magic>>(
        &owner, [this](auto& e) { e.callback(magic, 0); });
    modules.AddFakeModule(std::make_unique<TournamentManagerQFModule>());
    modules.AddFakeModule(std::make_unique<FtueQFModule>());
    UserManager::SetInstance(&payer);
  }
  ~GameNodesTest() override {
    // The instance pointer and the sticky messages below refer to members of this fixture. They
    // are dropped here, before the members are destroyed, so that a later test cannot pick up a
    // dangling pointer.
    UserManager::SetInstance(nullptr);
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<MagicManager>>();
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>();
  }

  // The node reads the magic balance on the bus; of its keeper it only needs to know one exists.
  void AnnounceMagicKeeper() {
    // The pointer leads to an int and must not be dereferenced as a MagicManager; its being
    // non-null is all it offers.
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<MagicManager>>(reinterpret_cast<MagicManager*>(&keeper)));
  }
  void AnnounceTournaments() {
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournaments));
  }
  void AttachRound(GameNode& round) {
    // The member keeps the screen alive for the test; attaching another round replaces it.
    roundScreen = std::make_shared<RAVazuruzud::QFNavigationChannel::TournamentRoundScreen>();
    round.Attach(roundScreen, {});
  }
  void AttachRound() { AttachRound(node); }
  // Takes the tournament's state from `knockout`, so a finale has to be set there before the call.
  void EndRound(ResultType result, int lastPlayedRound = 0) {
    NavigationChannelTournament::TournamentRoundEnd end(std::make_shared<FixedResult>(result), lastPlayedRound, &knockout);
    bus().Publish(end);
  }
  TournamentManagerQFModule& Module() { return *modules.GetModuleFromBuild<TournamentManagerQFModule>(); }

  QFModuleManagerMockup modules;
  Payer payer;
  Tournaments tournaments;
  Knockout knockout;
  int keeper = 0;
  int magic = 5;
  // Declared after the modules, the payer and the tournaments, so it is destroyed before them.
  GameNode node;
  std::shared_ptr<QFScreen> roundScreen;
  ListenerOwner owner;
  Strings sent;
};

TEST_F(GameNodesTest, AttachingTheRoundShowsTheGameModalOpensTheStartScreensAndAnnouncesTheRound) {
  AnnounceTournaments();
  // The switch is set before attaching, because attaching is what would start the cooldown.
  Module().cooldown_enabled.OverwriteValue("false");
  AttachRound();
  ASSERT_NE(node.modal(), nullptr);
  EXPECT_TRUE(node.destroyModalImmediatelyAtDetach);
  EXPECT_TRUE(node.ignoreExitTransition);
  EXPECT_EQ(sent, (Strings{"Open:GameStartMetaScreen", "RoundStart"}));
  // With the cooldown switched off its start time stays untouched.
  EXPECT_FALSE(tournaments.cooldownStarted.has_value());

  node.Resume({});
  EXPECT_EQ(sent.back(), "Resumed");
}

TEST_F(GameNodesTest, WithTheCooldownOnAttachingTheRoundStartsItNow) {
  // Pins the clock so that the start time can be compared exactly. The setting reaches beyond this
  // fixture, so the test returns to the real clock at the end.
  platform::Clock::SetForTests(1'700'000'000);
  AnnounceTournaments();
  Module().cooldown_enabled.OverwriteValue("true");
  AttachRound();
  // An empty optional is unequal to any number, so this also fails when the cooldown was not
  // started.
  EXPECT_EQ(tournaments.cooldownStarted, 1'700'000'000);
  platform::Clock::UseRealClock();
}

// What follows a round, by result, with magic left and with none (a paying player, so the shop
// comes after every round that ends without a forfeit).
struct EndCase {
  // Becomes part of the test's name, where gtest accepts letters, digits and underscores.
  const char* name;
  ResultType result;
  bool finale;
  int magic;
  // The complete content of `sent` after one round end, in publishing order.
  Strings expected;
};

class RoundEnds : public GameNodesTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RoundEnds, QueueWhatFollowsOpenTheGameEndAndCloseTheRound) {
  const EndCase& c = GetParam();
  // With a regular payer a lost round without magic leads to the shop as well; the rule for a
  // nonPayer has a test of its own below.
  payer.status = PayingStatus::regular;
  AnnounceMagicKeeper();
  magic = c.magic;
  knockout.finished = c.finale;
  AttachRound();
  // Drops the start-screen and round-start messages that attaching wrote.
  sent.clear();
  EndRound(c.result);
  EXPECT_EQ(sent, c.expected);
  // The round screen listens no more: a second end changes nothing.
  sent.clear();
  EndRound(c.result);
  // A forfeit publishes a stack reset and no close of its own, so the test accepts a further
  // message from a second forfeit. The other results must stay silent.
  EXPECT_TRUE(sent.empty() || c.result == ResultType::Forfeit);
}

const Strings kEnd = {"Open:GameEndMetaScreen", "Close:TournamentRoundScreen"};
// Takes `first` by value, so a shared list such as kEnd is not changed. Then({"Continue:X"}, kEnd)
// gives three entries, with X in front.
Strings Then(Strings first, const Strings& rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

// What comes next is queued before the game-end screen opens, and the shop is added after the
// round has closed. LostWithoutMagic, with a balance of 0, gives the after-lose screen, game end,
// close, shop; LostWithMagic, with 5, gives game end and close alone. WonFinale differs from
// WonNextRound in having `finished` set, which selects the win screen. A draw queues the round
// screen again.
INSTANTIATE_TEST_SUITE_P(
    Results, RoundEnds,
    ::testing::Values(
        EndCase{"WonNextRound", ResultType::Won, false, 5, Then({"Continue:TournamentMetaScreen"}, kEnd)},
        EndCase{"WonFinale", ResultType::Won4K, true, 5, Then({"Continue:TournamentWinMetaScreen"}, kEnd)},
        EndCase{"DrawReplays", ResultType::Draw, false, 5, Then({"Continue:TournamentRoundScreen"}, kEnd)},
        EndCase{"LostWithMagic", ResultType::Lost, false, 5, kEnd},
        EndCase{"LostWithoutMagic", ResultType::Lost4K, false, 0,
                Then(Then({"Continue:AfterLoseTournamentMetaScreen"}, kEnd), {"Continue:MagicShopMetaScreen"})},
        EndCase{"AbandonWithoutMagic", ResultType::Abandon, false, 0,
                Then(Then({"Continue:AfterLoseTournamentMetaScreen"}, kEnd), {"Continue:MagicShopMetaScreen"})},
        EndCase{"WonWithoutMagic", ResultType::Won, false, 0,
                Then(Then({"Continue:TournamentMetaScreen"}, kEnd), {"Continue:MagicShopMetaScreen"})},
        EndCase{"ForfeitResetsOnly", ResultType::Forfeit, false, 0, {"ResetStack"}}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// The payer keeps its default status, nonPayer. With three rounds the case that played round 2 and
// won brings the shop; winning round 1 or losing round 2 does not.
TEST_F(GameNodesTest, ANonPayerWithoutMagicGetsTheShopOnlyAfterWinningTheLastRound) {
  AnnounceMagicKeeper();
  magic = 0;
  struct Case {
    ResultType result;
    int lastPlayed;
    bool shop;
  };
  for (const Case& c : {Case{ResultType::Won, 1, false}, Case{ResultType::Lost, 2, false}, Case{ResultType::Won, 2, true}}) {
    SCOPED_TRACE(c.lastPlayed);
    // A fresh node for each case, because a round that has ended no longer listens.
    GameNode round;
    AttachRound(round);
    sent.clear();
    // Lets each case be judged by its own log lines.
    logs.Clear();
    EndRound(c.result, c.lastPlayed);
    // The shop is published after the close, so looking at the last entry is enough.
    EXPECT_EQ(sent.back() == "Continue:MagicShopMetaScreen", c.shop);
    EXPECT_EQ(logs.Contains(GameNode::kZeroMagicShopMessage), c.shop);
  }
}

TEST_F(GameNodesTest, WithoutAMagicKeeperTheRoundStillEndsAndTheShopIsSkipped) {
  magic = 0;
  // A paying status with no magic would bring the shop, so its absence comes from the missing
  // keeper.
  payer.status = PayingStatus::whale;
  AttachRound();
  sent.clear();
  EndRound(ResultType::Lost);
  // Same list as the LostWithoutMagic case, less the shop at its end.
  EXPECT_EQ(sent, Then({"Continue:AfterLoseTournamentMetaScreen"}, kEnd));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, GameNode::kNoMagicManagerMessage));
  // The text is matched character by character, including the two blanks before the 1 and the
  // capital in "False".
  EXPECT_TRUE(logs.Contains("[NavMgr] AtTournamentRoundEnd result Lost next round =  1 isFinished False"));
}

TEST_F(GameNodesTest, AnUnknownResultPublishesNothingAndKeepsListening) {
  AnnounceMagicKeeper();
  AttachRound();
  sent.clear();
  // A result the node has no branch for leaves its listener in place, unlike a normal end. The
  // draw published next therefore still produces the whole sequence.
  EndRound(ResultType::LosePower);
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(logs.Contains("Unknown Result type"));
  EndRound(ResultType::Draw);
  EXPECT_EQ(sent, Then({"Continue:TournamentRoundScreen"}, kEnd));
}

TEST_F(GameNodesTest, TheTutorialsTemplatesArePreloadedOnlyWithTheSecondTutorialOn) {
  modules.GetModuleFromBuild<FtueQFModule>()->ftue_v2_enabled.OverwriteValue("false");
  const int plain = node.GetResourcePaths()->Count();
  EXPECT_EQ(plain, 13);
  // The same node answers 13 and then 16, so the list follows the switch at the time of the call
  // and is not fixed at construction.
  modules.GetModuleFromBuild<FtueQFModule>()->ftue_v2_enabled.OverwriteValue("true");
  const std::vector<ResourceOptions> list = node.GetResourcePaths()->GetResources();
  ASSERT_EQ(list.size(), 16u);
  EXPECT_EQ(list.back(), ResourceOptions(FeatureSkinElementSlugs("TutorialModal", "DummyClicker", std::nullopt),
                                         ResourceType::Pooled, 3));
}

// The four-kings animation shows only after a round won with every card sent.
TEST_F(GameNodesTest, TheFourKingsScreenOpensOnlyAfterAFourKingsWin) {
  {
    // Created and asked before the tournament manager is announced, and gone before the second
    // node is made.
    Navigation::FourKingsAnimationNode unknown;
    EXPECT_FALSE(unknown.IsValid({})) << "no tournament manager";
  }
  AnnounceTournaments();
  Navigation::FourKingsAnimationNode fourKings;
  EXPECT_FALSE(fourKings.IsValid({})) << "no result yet";
  // Won and Lost4K are in the list to show that neither a win nor a 4K result is enough by itself.
  for (ResultType result : {ResultType::Won, ResultType::Lost4K, ResultType::Forfeit, ResultType::Won4K}) {
    tournaments.result = std::make_shared<FixedResult>(result);
    EXPECT_EQ(fourKings.IsValid({}), result == ResultType::Won4K) << ResultTypeName(result);
  }
  fourKings.Attach(std::make_shared<RAVazuruzud::QFNavigationChannel::FourKingsAnimationScreen>(), {});
  ASSERT_NE(fourKings.modal(), nullptr);
  EXPECT_TRUE(fourKings.destroyModalImmediatelyAtDetach);
  EXPECT_TRUE(fourKings.ignoreExitTransition);
  EXPECT_EQ(fourKings.GetResourcePaths()->GetResources(),
            std::vector<ResourceOptions>{ResourceOptions(
                FeatureSkinElementSlugs("4kingsAnimation", "3DCard", std::nullopt), ResourceType::Pooled, 52)});
}

TEST_F(GameNodesTest, TheDebugRoundScreenShowsTheDebugModalWithTheDebugCards) {
  Navigation::DebugGameOrlunNode debug;
  debug.Attach(std::make_shared<Orlun::OrlunNavigationChannel::GameScreen>(), {});
  ASSERT_NE(debug.modal(), nullptr);
  // The view's content object is searched for the insertable, which the fixture's template puts on
  // an object named after its resource. The name thus proves which template was built.
  EXPECT_EQ(debug.modalView()->myContentGO->GetComponentInChildren<Modals::ModalInsertable>()->GetSceneObject()->Name(),
            "DebugGameModal");
  const std::vector<ResourceOptions> list = debug.GetResourcePaths()->GetResources();
  ASSERT_EQ(list.size(), 14u);
  // Positions 0 and 6 are fixed by this test, so reordering the node's resource list breaks it.
  EXPECT_EQ(list[0].path.resourceSlug, "DebugGameModal");
  EXPECT_EQ(list[6].path.resourceSlug, "DebugCard");
  // The round ends as the Orlun one does: the game-end screens, then the round screen closes.
  sent.clear();
  EndRound(ResultType::Won);
  // Unlike the tournament round's win, this one queues no next screen before the game end opens.
  EXPECT_EQ(sent, (Strings{"Open:GameEndMetaScreen", "Close:GameScreen"}));
}

// Which node each flow registers for a screen: its class, "none" for a meta-screen, or
// "unregistered".
std::string NodeRegisteredFor(Navigation::Manager& manager, const std::string& screen) {
  // A null node alone cannot tell a registered meta-screen from an unknown name, so registration
  // is asked first.
  if (!manager.IsRegistered(screen)) return "unregistered";
  Navigation::Node* node = manager.GetNode(screen);
  // typeid on the dereferenced node yields its actual class, not the base class.
  return node ? ShortTypeName(typeid(*node)) : "none";
}

TEST_F(GameNodesTest, TheDetectiveMagicFlowRegistersTheDebugGame) {
  // The flow stays shared with the test, which reads its screen queues after handing it to the
  // manager.
  auto detectiveFlow = std::make_shared<Orlun::OrlunDetectiveMagicScreenFlow>();
  Navigation::Manager detective(detectiveFlow);
  detective.Setup();
  EXPECT_EQ(NodeRegisteredFor(detective, "GameScreen"), "DebugGameOrlunNode");
  EXPECT_EQ(NodeRegisteredFor(detective, "ApplicationRootScreen"), "OrlunRootNode");
  EXPECT_EQ(NodeRegisteredFor(detective, "GameEndMetaScreen"), "none");
  EXPECT_EQ(NodeRegisteredFor(detective, "GameStartMetaScreen"), "unregistered");
  const auto& queues = detectiveFlow->GetScreens();
  // The application start leads straight into the debug round, without a game-start screen between
  // them, and nothing is queued behind the game end.
  ASSERT_EQ(queues.at("ApplicationStartMetaScreen").size(), 1u);
  EXPECT_EQ(queues.at("ApplicationStartMetaScreen")[0]->name(), "GameScreen");
  EXPECT_TRUE(queues.at("GameEndMetaScreen").empty());
}

}  // namespace
}  // namespace Quenfold::Testing
