/*
 * Builds a user's and an opponent's board through the same driver and checks which components land
 * on each board's managers object. The flags on the two players are what tells the boards apart,
 * both when they are built and when the driver looks them up. No round is started, so the test
 * covers the assembly alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "board/aids/auto_win_button_qf_module.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/undo/board_state_qf_module.h"
#include "platform/scene/scene_object.h"
#include "round/game/game_sdr1_board_v2.h"
#include "round/opponents/player_auto_controller_board_v2.h"
#include "round/players/player.h"
#include "round/round_fixture.h"
#include "services/sound/board_sound_player.h"

namespace Quenfold::RoundTest {
namespace {

using BoardV2::SolitaireBoardModel;
using BoardV2::Sound::OpponentSoundPlayer;
using BoardV2::Sound::SoundPlayer;

class HeadToHeadBoardKitTest : public RoundTest {
 protected:
  HeadToHeadBoardKitTest() {
    modules.Add(&autoWinModule);
    modules.Add(&boardStateModule);
    // The setting is overwritten as text, before the driver and its boards are created.
    boardStateModule.use_board_v2.OverwriteValue("true");
  }
  AutoWinButtonQFModule autoWinModule;
  BoardStateQFModule boardStateModule;
};

// In the game the opponent's board is played by the move engine and only sounds its score.
TEST_F(HeadToHeadBoardKitTest, TheOpponentsBoardGetsTheMoveEngineAndTheUsersTheFullSounds) {
  auto* driver = platform::SceneObject::Create("Game", &engine().Root())->AddComponent<GameSDR1BoardV2>();
  Step();
  Player user;
  user.isLocalPlayer = true;
  Player opponent;
  opponent.isUsingOpponentBoard = true;
  // The flags above are set before this loop, because Init and BuildBoard take the player as it
  // stands then.
  for (Player* player : {&user, &opponent}) {
    player->Init();
    driver->AddBoard(driver->BuildBoard(player, 12), nullptr, player);
  }
  SolitaireBoardModel& mine = *driver->GetUserBoard();
  SolitaireBoardModel& theirs = *driver->GetOpponentBoard();
  // A move engine here would play the user's cards for them.
  EXPECT_EQ(mine.managers->GetComponent<PlayerAutoControllerBoardV2>(), nullptr);
  EXPECT_NE(mine.managers->GetComponent<SoundPlayer>(), nullptr);
  EXPECT_EQ(mine.managers->GetComponent<OpponentSoundPlayer>(), nullptr);
  ASSERT_NE(theirs.managers->GetComponent<PlayerAutoControllerBoardV2>(), nullptr);
  EXPECT_NE(theirs.managers->GetComponent<OpponentSoundPlayer>(), nullptr);
  // The boards were built for players that live on this stack, so the driver is destroyed while
  // both still exist, and two frames let the destruction run.
  platform::SceneObject::Destroy(driver->GetSceneObject());
  Step(2);
}

}  // namespace
}  // namespace Quenfold::RoundTest
