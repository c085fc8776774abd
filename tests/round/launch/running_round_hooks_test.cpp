/*
 * Checks that the static hooks through which purchases and the debug menu reach a running round
 * find the user board when they are called, not when they are installed. The fixture installs the
 * hooks and empties them again, because static state would carry over into later tests. The test
 * calls them first without a round and then with a board set on a TestGame, and listens on that
 * board's own bus to see what arrives.
 */
#include <gtest/gtest.h>

#include <memory>

#include "board/model/board_channel.h"
#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/packages/products.h"
#include "economy/running_round_hooks.h"
#include "round/launch/round_launch.h"
#include "round/round_fixture.h"
#include "support/test_game.h"
#include "tournaments/base_tournament_manager.h"

namespace Quenfold {
namespace {

class RunningRoundHooksTest : public RoundTest::RoundTest {
 protected:
  RunningRoundHooksTest() { RoundLaunch::InstallRunningRoundHooks(); }
  ~RunningRoundHooksTest() override {
    RunningRoundHooks::userBoardBus = nullptr;
    RunningRoundHooks::startNarrowLossTimer = nullptr;
    RunningRoundHooks::animateMagicButtonHint = nullptr;
  }
};

// Bought extra time and the debug menu's magic glow land on the running round's user board.
TEST_F(RunningRoundHooksTest, ExtraTimeAndTheMagicGlowReachTheUserBoard) {
  BaseTournamentManager manager;
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&manager));
  InGameTimeProduct product(3, "1_magic_2_extratime_3");
  EXPECT_EQ(RunningRoundHooks::userBoardBus(), nullptr) << "no round";
  // Without a board the purchase throws instead of being silently dropped, so a caller can tell
  // that the time was not delivered.
  EXPECT_THROW(product.Consume(PurchaseResult::success), Exception);

  auto board = BoardV2::SolitaireBoardModel::Create(BoardV2::SolitaireBoardModel::AnimatorType::Teleport);
  TestGame game;
  game.SetUserBoard(board.get());
  int minutes = 0;
  int glows = 0;
  board->myBus->AddListener<BoardChannel::StartNarrowLossTimer>(this, [&minutes](BoardChannel::StartNarrowLossTimer& e) {
    minutes = e.minutes;
  });
  board->myBus->AddListener<BoardV2Channel::AnimateMagicButtonHint>(this, [&glows](auto&) { ++glows; });
  ASSERT_EQ(RunningRoundHooks::userBoardBus(), board->myBus.get());
  product.Consume(PurchaseResult::success);
  EXPECT_EQ(minutes, 3);
  RunningRoundHooks::animateMagicButtonHint(*RunningRoundHooks::userBoardBus());
  EXPECT_EQ(glows, 1);
  // Both listeners hold references to locals of this body, so they leave the bus before those
  // locals do.
  board->myBus->RemoveAllListeners(static_cast<const void*>(this));
  game.SetUserBoard(nullptr);
}

}  // namespace
}  // namespace Quenfold
