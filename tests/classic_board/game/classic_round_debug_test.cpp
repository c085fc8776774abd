#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/auto_end/auto_end_manager.h"
#include "classic_board/auto_end/auto_win_button.h"
#include "classic_board/game/classic_round_fixture.h"
#include "navigation/core/resource_loader.h"
#include "orlun_view/game_screen/auto_win_button_templates.h"
#include "core/base/game_object_helper.h"
#include "orlun_view/menu_bar/debug_game_orlun.h"
#include "platform/system/application.h"
#include "round/players/player_game_data.h"
#include "round/players/player_managers.h"
#include "round/solitaire_channel.h"
#include "support/debug_menu.h"

namespace Quenfold::ClassicRoundTest {
namespace {

using ClassicRoundDebug = ClassicRound;

// The Orlun game's debug panel, placed over a classic round, reaches the classic board's
// auto-end and auto-win.
TEST_F(ClassicRoundDebug, ToggleAutoEndAndShowAutoWinActOnTheClassicRound) {
  DebugMenu menu;
  DebugGameOrlun::RegisterTemplate();
  AutoWinButtonTemplates::Register(*RuntimeFeatureBundle::InBuild());
  Practice(11);
  Open();
  platform::TemplateRegistry::Instantiate(DebugGameOrlun::kTemplateName, screen);
  StepUntilSetUp();
  // The auto-win button goes on the user's board before the round starts.
  auto prefab = ResourceLoader::LoadPrefab(std::string(AutoWinButtonTemplates::kFeatureSlug),
                                           std::string(AutoWinButtonTemplates::kResourceSlug));
  ASSERT_NE(prefab, nullptr);
  platform::SceneObject* autoWin = prefab->Instantiate(screen);
  SolitaireChannel::ConnectPowerUpToBoardBus<GameBoardInsertable::AutoEnd> connect;
  connect.prefabInstance = autoWin;
  BoardOf(user)->myBus->Publish(connect);
  game->StartGame();
  StepCounted(2);

  AutoEndManager* autoEnd = user->managers->autoEndManager;
  ASSERT_NE(autoEnd, nullptr);
  EXPECT_TRUE(autoEnd->isEnabled);
  menu.Run("Toggle auto end");
  EXPECT_FALSE(autoEnd->isEnabled);
  menu.Run("Toggle auto end");
  EXPECT_TRUE(autoEnd->isEnabled);

  auto* button = autoWin->GetComponentInChildren<AutoWinButton>(true);
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->GetSceneObject()->ActiveSelf());
  menu.Run("Show auto win");
  EXPECT_TRUE(button->GetSceneObject()->ActiveSelf());
}

// "Game/Stop AI" over a classic round: the opponent gives up, which starts the countdown on the
// user's board; "Game/Start AI" sets the opponent playing again.
TEST_F(ClassicRoundDebug, StoppingTheOpponentShowsTheCountdownAndStartingItPlaysOn) {
  platform::Application::SetDebugBuildForTests(true);
  DebugMenu menu;
  // The board view places the countdown through the slot manager, which looks under this root.
  canvas->SetName(SlotManager::kNavManagerName);
  Practice(11);
  Open();
  StepUntilSetUp();
  game->StartGame();
  StepCounted(2);
  ASSERT_EQ(menu.plain.count("Game/Stop AI"), 1u);
  ASSERT_EQ(menu.plain.count("Game/Start AI"), 1u);
  auto countdown = [this] {
    platform::SceneObject* timer = GameObjectHelper::FindChildRecursive(screen, "EndGameTimer");
    return timer != nullptr && timer->ActiveInHierarchy() && timer->Parent()->Name() == "slot_end_game_timer";
  };
  EXPECT_FALSE(countdown());
  // Counted where the board's bus, which outlives the test's body, can still reach it.
  auto moves = std::make_shared<int>(0);
  BoardOf(opponent.get())->myBus->AddListener<BoardChannel::AfterCardsReachedDestination>(
      &listener, [moves](auto&) { ++*moves; });
  const int& opponentMoves = *moves;

  menu.Run("Game/Stop AI");
  for (int i = 0; i < 1200 && !countdown(); ++i) StepCounted();
  ASSERT_TRUE(countdown()) << "the stopped opponent gives up";
  EXPECT_TRUE(opponent->gameData->IsStuck());
  StepCounted(120);
  const int stoppedAt = opponentMoves;
  StepCounted(600);
  EXPECT_EQ(opponentMoves, stoppedAt) << "a stopped opponent makes no move";

  menu.Run("Game/Start AI");
  for (int i = 0; i < 1200 && opponentMoves == stoppedAt; ++i) StepCounted();
  EXPECT_GT(opponentMoves, stoppedAt);
}

}  // namespace
}  // namespace Quenfold::ClassicRoundTest
