/*
 * Tests the helper that plays a board on ahead of the round, without any frames passing: Run seats
 * a deal, wires in the hint engine and takes the helper from Enable to Disable in one go. The
 * options steer it: how many operations it has, whether and with what chance it uses magic, and
 * whether puzzle moves then put cards back into the draw pile. Tests read the outcome from the
 * seat's moves, the hint count and the helper's magic record, or call the strategy directly. The
 * last one covers the debug commands, which change module settings and a static test flag.
 */
#include "round/opponents/player_helper_auto_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/debug_channel.h"
#include "platform/maths/random.h"
#include "round/levels/single_player_helper_qf_module.h"
#include "round/opponents/debug_player_helper_auto_controller.h"
#include "round/opponents/classic_opponent_fixture.h"
#include "round/opponents/player_auto_hint_strategy.h"
#include "support/test_module_manager.h"

namespace Quenfold::OpponentTest {
namespace {

using RAVazuruzud::CardSuit;
using RAVazuruzud::CardValue;

// Counts the hint engine's answers.
class CountedHints : public HintPowerUp::HintStrategy {
 public:
  using HintStrategy::HintStrategy;
  std::unique_ptr<HintPowerUp::Hint> getAvailableHint() override {
    ++asked;
    return HintStrategy::getAvailableHint();
  }
  int asked = 0;
};

class PlayerHelperTest : public OpponentTestBase {
 protected:
  // Runs the helper on a fresh board of the deal, as the round driver does before the round.
  PlayerHelperAutoController& Run(const PlayerAutoHintStrategyOptions& options, std::int32_t deal = 11) {
    seat = std::make_unique<OpponentTest::Seat>(deal);
    hints = std::make_unique<CountedHints>(seat->board.get());
    seat->player.managers->hintStrategy = hints.get();
    // The puzzle moves raise without a suit order.
    seat->board->leftToRightFoundationSuitOrder =
        std::vector<CardSuit>{CardSuit::SPADE, CardSuit::HEART, CardSuit::CLUB, CardSuit::DIAMOND};
    helper = std::make_unique<PlayerHelperAutoController>(&seat->player, options);
    // No frame is stepped between Start and Stop, so all moves are made inside Start and the tests
    // can read the result as soon as Run returns. The helper object stays, disabled, for their
    // questions.
    helper->Enable();
    helper->Start();
    helper->Stop();
    helper->Disable();
    return *helper;
  }
  PlayerAutoHintStrategy& Strategy() { return static_cast<PlayerAutoHintStrategy&>(*helper->controller); }
  static PlayerAutoHintStrategyOptions Options() {
    PlayerAutoHintStrategyOptions options;
    // The number of the last operation, not of how many run: 0 to 100 makes 101, of which 51 are
    // even.
    options.maxOperationCount = 100;
    options.magicOperationsCount = 50;
    options.aiLevelMagicChances = {{1, 0}, {50, 100}, {100, 140}};
    options.extraMagicAiLevelChances = {100, 50};
    options.fixedAiLevel = -1;
    options.playerLevel = 17;
    options.levelModifier = 1;
    return options;
  }

  std::unique_ptr<OpponentTest::Seat> seat;
  std::unique_ptr<CountedHints> hints;
  std::unique_ptr<PlayerHelperAutoController> helper;
};

TEST_F(PlayerHelperTest, AtMostHalfTheOperationsAreHints) {
  auto options = Options();
  Run(options);
  // Operations 0 to 100: the even ones ask, the odd ones play.
  EXPECT_LE(hints->asked, 51);
  EXPECT_LE(static_cast<int>(seat->moves.size()), 50);
  EXPECT_GT(seat->moves.size(), 10u);
  for (Source source : seat->moves) EXPECT_TRUE(source == Source::CONTROLLER || source == Source::MAGIC);
  EXPECT_EQ(seat->magicAsked, 0);
}

TEST_F(PlayerHelperTest, WithoutMagicNoNumberIsDrawn) {
  auto options = Options();
  options.aiLevelMagicChances.clear();  // would raise if asked
  options.extraMagicOperationCount = 3;
  options.randomSeed = 5;
  // Both runs start from one seed. A single number drawn by the helper, or a reseeding with its
  // randomSeed of 5, would shift what Next gives afterwards.
  platform::Random::InitState(99);
  const std::int32_t expected = platform::Random::Next();
  platform::Random::InitState(99);
  Run(options);
  EXPECT_EQ(platform::Random::Next(), expected);
  EXPECT_EQ(seat->magicAsked, 0);
}

TEST_F(PlayerHelperTest, OneSeedTheSameMagic) {
  auto options = Options();
  options.useMagic = true;
  options.randomSeed = 4242;
  options.magicOperationsCount = 10;
  options.aiLevelMagicChances.clear();
  // Magic comes up at the multiples of 10, and an operation without an entry raises, so each one
  // up to 100 gets its chance.
  for (int op = 10; op <= 100; op += 10) options.aiLevelMagicChances.emplace_back(op, 60);
  options.extraMagicOperationCount = 2;
  std::vector<std::vector<std::int32_t>> used;
  for (int run = 0; run < 2; ++run) {
    Run(options, 31);
    used.push_back(helper->GetMoveMagicUsage());
    EXPECT_EQ(helper->GetMagicUsed(), static_cast<int>(used.back().size()));
  }
  EXPECT_EQ(used[0], used[1]);
  EXPECT_FALSE(used[0].empty());
}

TEST_F(PlayerHelperTest, ChanceTable) {
  struct Case {
    std::int32_t fixed, level, modifier, base, chance;
  };
  auto options = Options();
  options.useMagic = true;
  Run(options);
  PlayerAutoHintStrategy& strategy = Strategy();
  strategy.aiLevelMagicChance = {{7, 0}};
  // The chance is the base less the AI level, and not below 0. A fixed level is taken as it is:
  // 100 - 30 = 70, whatever the player's level. With -1 the level is playerLevel * levelModifier:
  // 100 - 17 * 1 = 83, while 30 - 20 * 2 = -10 becomes 0.
  for (const Case c : {Case{30, 5, 1, 100, 70}, Case{30, 90, 3, 100, 70}, Case{-1, 17, 1, 100, 83},
                       Case{-1, 17, 1, 140, 123}, Case{-1, 20, 2, 30, 0}, Case{-1, 10, 1, 10, 0}}) {
    SCOPED_TRACE(std::to_string(c.fixed) + "/" + std::to_string(c.level) + "/" + std::to_string(c.base));
    strategy.fixedAiLevel = c.fixed;
    strategy.playerLevel = c.level;
    strategy.levelModifier = c.modifier;
    strategy.aiLevelMagicChance = {{7, c.base}};
    // Extra magic counts from 1, so the first one reads this single entry; 0 and 2 fall outside
    // the list and raise, as checked below.
    strategy.extraMagicAiLevelChances = {c.base};
    EXPECT_EQ(strategy.GetPlayerMagicUsage(7, false, nullptr).Probability, c.chance);
    EXPECT_EQ(strategy.GetPlayerExtraMagicUsage(1, false, nullptr).Probability, c.chance);
    if (c.chance == 0) {
      EXPECT_FALSE(strategy.GetPlayerMagicUsage(7, false, nullptr).CanUse);
    }
    // There is no upper limit: 140 - 17 = 123 stays as it is, and no draw can fail it.
    if (c.chance > 100) {
      EXPECT_TRUE(strategy.GetPlayerMagicUsage(7, false, nullptr).CanUse);
    }
  }
  // A forced call gives 100 without needing an entry; the unforced one for the same operation 8
  // raises.
  EXPECT_EQ(strategy.GetPlayerMagicUsage(8, true, nullptr).Probability, 100);
  auto raised = [](auto&& call) {
    try {
      call();
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string("nothing");
  };
  EXPECT_EQ(raised([&] { strategy.GetPlayerMagicUsage(8, false, nullptr); }), "Magic chance not implemented from 8th move!");
  EXPECT_EQ(raised([&] { strategy.GetPlayerExtraMagicUsage(2, false, nullptr); }),
            "Magic chance not implemented for 2th extra magic move!");
  EXPECT_EQ(raised([&] { strategy.GetPlayerExtraMagicUsage(0, false, nullptr); }),
            "Magic chance not implemented for 0th extra magic move!");
}

TEST_F(PlayerHelperTest, PuzzleMovesPutCardsBackIntoTheDrawPile) {
  auto options = Options();
  options.doExtraMoves = true;
  options.resetDeckAtEnd = true;
  Run(options, 31);
  RAVazuruzud::SolitaireBoardModel& b = *seat->board;
  const RAVazuruzud::Card* bottom = b.pileDraw->GetFirstCard();
  ASSERT_NE(bottom, nullptr);
  EXPECT_TRUE(bottom->IsFaceDown());
  EXPECT_FALSE(bottom->IsInteractable());
  // Both candidate kinds moved by index, into the draw pile, face down.
  ASSERT_NE(helper->moveCardsFromPileToPileAtIndex, std::nullopt);
  EXPECT_EQ(helper->moveCardsFromPileToPileAtIndex->toPile, b.pileDraw);
  for (const RAVazuruzud::Card* card : b.pileDraw->cards) EXPECT_TRUE(card->IsFaceDown());
  ExpectMapExact(b);
}

TEST_F(PlayerHelperTest, PuzzleMovesChooseLowestRunTopAndHighestFoundation) {
  seat = std::make_unique<OpponentTest::Seat>(11);
  RAVazuruzud::SolitaireBoardModel& b = *seat->board;
  auto options = Options();
  options.doExtraMoves = true;
  options.maxOperationCount = -1;  // no hint at all: only the puzzle moves
  helper = std::make_unique<PlayerHelperAutoController>(&seat->player, options);
  // The cast is unchecked and relies on doExtraMoves being set before the helper was made.
  auto& strategy = static_cast<PlayerAutoHintStrategyExtraMoves&>(*helper->controller);
  // Without a suit order it raises.
  EXPECT_THROW(strategy.DoExtraActionsAfterDeckReset(), Exception);
  b.leftToRightFoundationSuitOrder = std::vector<CardSuit>{CardSuit::CLUB, CardSuit::HEART, CardSuit::SPADE,
                                                           CardSuit::DIAMOND};
  // No run of two and empty foundations: the draw pile stays as it is.
  const auto drawBefore = b.pileDraw->cards;
  strategy.DoExtraActionsAfterDeckReset();
  EXPECT_EQ(b.pileDraw->cards, drawBefore);
  // Foundations: clubs up to 3, hearts up to 3 (a tie: clubs first), spades the ace.
  for (auto [suit, top] : {std::pair{CardSuit::CLUB, 3}, std::pair{CardSuit::HEART, 3}, std::pair{CardSuit::SPADE, 1}})
    for (int v = 0; v < top; ++v) {
      // Card values count from 0 for the ace, so a top of 3 sends ace, two and three in rising
      // order, each from the pile it happens to lie in.
      RAVazuruzud::Card* card = b.GetCardBySuitAndValue(suit, static_cast<CardValue>(v));
      card->TurnFaceUp(false);
      seat->bus_().Publish(BoardChannel::MoveCardsFromPileToPile(card, b.GetPileForCard(card), b.pileFoundations.at(suit),
                                                                 Source::MAGIC, false, false, false));
    }
  RAVazuruzud::Card* clubsTop = b.pileFoundations.at(CardSuit::CLUB)->GetLastCard();
  strategy.DoExtraActionsAfterDeckReset();
  EXPECT_EQ(b.GetPileForCard(clubsTop), b.pileDraw);
  EXPECT_TRUE(clubsTop->IsFaceDown());
  const auto& draw = b.pileDraw->cards;
  const int at = static_cast<int>(std::find(draw.begin(), draw.end(), clubsTop) - draw.begin());
  // The size already includes the returned card: a pile of 20 grows to 21, and (21 - 1) / 2 = 10
  // is its middle.
  EXPECT_EQ(at, (static_cast<int>(draw.size()) - 1) / 2);
}

TEST_F(PlayerHelperTest, DebugCommands) {
  TestModuleManager modules;
  SinglePlayerHelperQFModule module;
  modules.Add(&module);
  std::vector<DebugChannel::AddDebugFunction> commands;
  ListenerOwner listener;
  // Listening has to begin before the component is made, or its commands would go by unheard; the
  // step gives it a frame to send them.
  EventBus::Instance().AddListener<DebugChannel::AddDebugFunction>(
      &listener, [&](DebugChannel::AddDebugFunction& e) { commands.push_back(e); });
  platform::SceneObject::Create("debug")->AddComponent<DebugPlayerHelperAutoController>();
  Step();
  ASSERT_EQ(commands.size(), 6u);
  auto run = [&](const std::string& name) {
    // Takes the first command of that name; a name that nobody registered fails the test rather
    // than passing silently.
    for (auto& command : commands)
      if (command.name == name) return command.function();
    ADD_FAILURE() << name;
  };
  run("AI Helper/Force disable SplitTest");
  EXPECT_FALSE(module.enabled.AsBool());
  run("AI Helper/Force enable SplitTest");
  EXPECT_TRUE(module.enabled.AsBool());
  run("AI Helper/Force enable magic");
  EXPECT_TRUE(module.use_magic.AsBool());
  run("AI Helper/Force disable magic");
  EXPECT_FALSE(module.use_magic.AsBool());
  run("AI Helper/AI magic chance 100%");
  EXPECT_TRUE(BaseHintStrategy::testOverrideChangeRandomUseMagic);
  // Also puts the static flag back, so later tests draw magic at their normal chances.
  run("AI Helper/AI magic chance normal");
  EXPECT_FALSE(BaseHintStrategy::testOverrideChangeRandomUseMagic);
  EventBus::Instance().RemoveAllListeners(&listener);
}

}  // namespace
}  // namespace Quenfold::OpponentTest
