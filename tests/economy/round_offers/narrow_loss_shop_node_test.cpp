/*
 * These tests check when the narrow loss shop may open and that it opens once a round. The node
 * asks the announced tournament manager for the last result and the bus for the magic balance, and
 * the fixture controls both answers through plain members. Most checks call IsValid directly and
 * read the log; one opens the node through a real navigation manager and looks for the shop's
 * content in the scene. The tournament is announced before the node is built, except where its
 * absence is the point.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/currencies_channel.h"
#include "economy/currency.h"
#include "economy/round_offers/narrow_loss_shop_node.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node_factory.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/scene_object.h"
#include "round/results/end_game_result.h"
#include "round/results/end_game_result_board_v2.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/navigation_channel_tournament.h"

namespace Quenfold {
namespace {

using platform::SceneObject;
using Testing::NavigationTest;
using TournamentProvider = StickyChannel::ProviderRequestAsync<BaseTournamentManager>;
using RoundStart = NavigationChannelTournament::TournamentRoundStart;

struct NarrowLossScreen : QFScreen {
  NarrowLossScreen() : QFScreen(false, ScreenType::Modal) {}
};

// Returns whatever result a test has put in, which is null until then; the null case is tested
// too.
class FixedTournament : public BaseTournamentManager {
 public:
  std::shared_ptr<IEndGameResult> GetGameResult() override { return result; }
  std::shared_ptr<IEndGameResult> result;
};

// A result of neither board's kind.
class OtherResult : public IEndGameResult {
 public:
  // It reports a loss on purpose, so a refusal can be put down to the unknown type and not to the
  // outcome.
  ResultType GetResult() const override { return ResultType::Lost; }
  std::int64_t GetLocalUserScore() const override { return 0; }
  std::int32_t GetLocalUserCardsSent() const override { return 0; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return 0; }
  bool IsAnyWin() const override { return false; }
  bool IsAnyLose() const override { return true; }
};

// The two boards' result classes have the same field names but are filled in through their
// concrete types, so a template serves both. The caller gets the shared interface, as the node
// does.
template <class Result>
std::shared_ptr<IEndGameResult> Lost(std::int64_t gap, bool faceDown, ResultType type = ResultType::Lost) {
  auto result = std::make_shared<Result>();
  result->result = type;
  result->lossPointsDifference = gap;
  result->hasFaceDownCards = faceDown;
  return result;
}

// The magic balance answers with `magic`; the tournament manager is announced before the node.
class NarrowLossShopNodeTest : public NavigationTest {
 protected:
  // An empty component whose presence in the scene tells that the shop's content was created.
  struct Marker : platform::Component {};

  NarrowLossShopNodeTest() {
    BuildNavigationScene();
    // The callback is answered during the publish with the current value of the member, so a test
    // can change the magic between checks without registering again.
    bus().AddListener<CurrenciesChannel::GetAvailableCurrency<Currency::Magic>>(
        &balance, [this](CurrenciesChannel::GetAvailableCurrency<Currency::Magic>& e) { e.callback(magic, 0); });
    bundle->AddTemplate("ShopModals", "default", "NarrowLossShop", [](SceneObject* parent) {
      SceneObject* content = platform::CreateUiObject("NarrowLossShop", parent);
      platform::RectTransform::Of(content)->Stretch();
      content->AddComponent<Modals::ModalInsertable>()->labels = std::vector<std::string>{"slot_narrow_loss"};
      content->AddComponent<Marker>();
      return content;
    });
  }
  // The sticky message points at the tournament member, so it is withdrawn before that member is
  // destroyed.
  ~NarrowLossShopNodeTest() override { bus().RemoveStickyEvents<TournamentProvider>(); }
  void TearDown() override {
    // Members are destroyed after TearDown, which would be too late: the navigation manager has to
    // go while the scene that the base class tears down still exists.
    manager.reset();
    NavigationTest::TearDown();
  }
  void AnnounceTournament() { bus().Publish(std::make_shared<TournamentProvider>(&tournament)); }
  bool Open(NarrowLossShopNode& node, std::any args) {
    // The flow gets its registration before the manager is built on it and set up. The node is
    // registered by address, so the caller keeps ownership.
    flow->registrations = {{"NarrowLossScreen", &node}};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    bus().Publish(NavigationChannel::Open(std::make_shared<NarrowLossScreen>(), std::move(args)));
    // Opening is spread over several steps, so the scene is advanced before the marker is looked
    // up.
    Step(40);
    return root->GetComponentInChildren<Marker>() != nullptr;
  }

  int balance = 0;  // only the listener's sender
  int magic = 0;
  FixedTournament tournament;
  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
};

TEST_F(NarrowLossShopNodeTest, ANarrowLossIsAFewPointsWithCardsFaceDownAndNoMagic) {
  struct Case {
    const char* name;
    std::shared_ptr<IEndGameResult> result;
    int magic;
    bool valid;
  };
  // Most refused cases change one condition of an accepted one. A gap of 3 passes and 4 fails, a
  // gap of 0 is still a loss that counts, and a loss to four kings is refused even at a gap of 1.
  const Case cases[] = {
      {"classic, lost by 3, face down", Lost<RAVazuruzud::EndGameResult>(3, true), 0, true},
      {"classic, lost by 4", Lost<RAVazuruzud::EndGameResult>(4, true), 0, false},
      {"classic, nothing face down", Lost<RAVazuruzud::EndGameResult>(3, false), 0, false},
      {"classic, one magic left", Lost<RAVazuruzud::EndGameResult>(3, true), 1, false},
      {"classic, lost to four kings", Lost<RAVazuruzud::EndGameResult>(1, true, ResultType::Lost4K), 0, false},
      {"classic, won", Lost<RAVazuruzud::EndGameResult>(0, true, ResultType::Won), 0, false},
      {"BoardV2, lost by 0, face down", Lost<BoardV2::EndGameResultBoardV2>(0, true), 0, true},
      {"BoardV2, lost by 4", Lost<BoardV2::EndGameResultBoardV2>(4, true), 0, false},
      {"BoardV2, nothing face down", Lost<BoardV2::EndGameResultBoardV2>(2, false), 0, false},
  };
  AnnounceTournament();
  NarrowLossShopNode node;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tournament.result = c.result;
    magic = c.magic;
    // Cleared for each case, since otherwise a message left by an earlier case could satisfy the
    // check below.
    logs.Clear();
    EXPECT_EQ(node.IsValid({}), c.valid);
    // With magic left, the test checks the answer alone and does not look for the log line.
    if (c.magic == 0) {
      EXPECT_TRUE(logs.Contains(platform::LogLevel::Info,
                                std::string("NLS : Should open narrow loss shop ") + (c.valid ? "True" : "False")));
    }
  }
}

TEST_F(NarrowLossShopNodeTest, WithoutATournamentRoundItIsNotValidAndSaysWhy) {
  {
    // Nothing has been announced at this point, so this node has no manager to ask.
    NarrowLossShopNode node;
    EXPECT_FALSE(node.IsValid({}));
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, NarrowLossShopNode::kNoManagerError));
  }
  AnnounceTournament();
  NarrowLossShopNode node;
  // A missing result and one of an unknown type end the same way: the same error, followed by the
  // usual line saying the shop does not open.
  for (std::shared_ptr<IEndGameResult> result : {std::shared_ptr<IEndGameResult>(), std::shared_ptr<IEndGameResult>(std::make_shared<OtherResult>())}) {
    tournament.result = result;
    logs.Clear();
    EXPECT_FALSE(node.IsValid({}));
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, NarrowLossShopNode::kNotATournamentError));
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, "NLS : Should open narrow loss shop False"));
  }
}

TEST_F(NarrowLossShopNodeTest, ForcedItOpensOnceARoundUntilTheNextRoundStarts) {
  AnnounceTournament();
  // A gap of 9, no face-down cards and 5 magic break every condition, so the opening below can be
  // due to nothing but the forcing argument.
  tournament.result = Lost<RAVazuruzud::EndGameResult>(9, false);
  magic = 5;
  NarrowLossShopNode node;
  EXPECT_FALSE(node.IsValid(false));  // a boxed false goes on with the rule
  // Taken after the node has been built and used once, as the baseline for the comparison at the
  // end.
  const int roundStartListeners = bus().GetNumberOfListeners<RoundStart>();
  const int providerListeners = bus().GetNumberOfListeners<TournamentProvider>();

  // The true is wrapped in a std::any and travels with the open message to the node.
  ASSERT_TRUE(Open(node, true));
  EXPECT_TRUE(node.alreadyOpened);
  EXPECT_TRUE(node.ignoreEnterTransition);
  EXPECT_TRUE(node.ignoreExitTransition);
  // Now every condition holds, so both refusals below come from the shop having been opened
  // already. That rule beats even the forcing argument.
  tournament.result = Lost<RAVazuruzud::EndGameResult>(1, true);
  magic = 0;
  EXPECT_FALSE(node.IsValid(true));
  EXPECT_FALSE(node.IsValid({}));

  bus().Publish(RoundStart());
  EXPECT_FALSE(node.alreadyOpened);
  // Asking must have no side effects: twenty checks in a row neither use up the round's one
  // opening nor, as the counts below show, add listeners.
  for (int test = 0; test < 10; ++test) {
    EXPECT_TRUE(node.IsValid(true));
    EXPECT_TRUE(node.IsValid({}));
  }
  EXPECT_EQ(bus().GetNumberOfListeners<RoundStart>(), roundStartListeners);
  EXPECT_EQ(bus().GetNumberOfListeners<TournamentProvider>(), providerListeners);
}

TEST(NarrowLossNodeFactoryTest, TheOffersRegisterTheNarrowLossNode) {
  // No fixture is needed: the node registers itself with the factory under its screen name, so the
  // name alone is enough to create it.
  std::unique_ptr<Navigation::Node> made = Navigation::NodeFactory::Create(NarrowLossShopNode::kScreenName);
  EXPECT_NE(dynamic_cast<NarrowLossShopNode*>(made.get()), nullptr);
  // This is the limit behind the table above, where a gap of 3 passes and 4 does not.
  EXPECT_EQ(NarrowLossShopNode::maxPointDifference, 3);
  EXPECT_EQ(made->GetResourcePaths(), std::nullopt);
}

}  // namespace
}  // namespace Quenfold
