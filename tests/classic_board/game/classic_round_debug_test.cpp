#include <gtest/gtest.h>

#include <string>

#include "classic_board/auto_end/auto_end_manager.h"
#include "classic_board/auto_end/auto_win_button.h"
#include "classic_board/game/classic_round_fixture.h"
#include "navigation/core/resource_loader.h"
#include "orlun_view/game_screen/auto_win_button_templates.h"
#include "orlun_view/menu_bar/debug_game_orlun.h"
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

}  // namespace
}  // namespace Quenfold::ClassicRoundTest
