/*
 * Puts the start ribbon, the results and the new-game menu over a dealt board and saves each as a
 * PNG at a chosen moment of its animation. A test fails if the file cannot be written; the picture
 * itself is compared with nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board_view/views/board_templates.h"
#include "platform/display/canvas_presenter.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/sprite.h"
#include "round/debug/board_test_scene_game.h"
#include "round/players/player_game_data.h"
#include "round/screens/round_screens_fixture.h"
#include "qf_build_paths.h"

namespace Quenfold::Testing {
namespace {

// The round's screens over a dealt board, saved where a person can look at them.
class RoundScreensScreenshotTest : public RoundScreensTest {
 public:
  RoundScreensScreenshotTest() {
    platform::Screen::SetSize(1080, 1920);
    RegisterBoardViewTemplates();
    SceneObject* board = BoardV2::Test::BoardTestSceneGame::CreateScene(7);
    // Puts the board's canvas behind the screens, which would otherwise compete with it for the
    // front.
    if (auto* canvas = board ? board->GetComponentInChildren<platform::Canvas>() : nullptr) canvas->SetSortingOrder(-10);
  }
  ~RoundScreensScreenshotTest() override {
    // Screen size and sprites are global state, so they go back before the next test.
    platform::Screen::ResetForTests();
    platform::SpriteRegistry::ResetForTests();
  }
  void Save(const char* name) {
    const std::filesystem::path dir = QF_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    std::string error;
    ASSERT_TRUE(platform::SaveCanvasesAsPng(dir / name, &error)) << error;
  }
};

TEST_F(RoundScreensScreenshotTest, TheStartRibbonMidCountdown) {
  AnnounceTournaments();
  Open<QFNavigationChannel::GameStartScreen>();
  Wait(1.2f);
  Save("round_start_ribbon.png");
}

TEST_F(RoundScreensScreenshotTest, TheResultsMidCountUp) {
  user->Init();
  opponent->Init();
  // The second arguments add up to 9 * 2 + 22 * 1 = 40 for the user and 6 * 2 + 18 * 1 = 30 for
  // the opponent, which fits a won result.
  for (int i = 0; i < 31; ++i) user->gameData->trackPoints.emplace_back(nullptr, i < 9 ? 2 : 1);
  for (int i = 0; i < 24; ++i) opponent->gameData->trackPoints.emplace_back(nullptr, i < 6 ? 2 : 1);
  user->gameData->CardsSentFirst = 9;
  opponent->gameData->CardsSentFirst = 6;
  tournaments.result = std::make_shared<FixedResult>(ResultType::Won);
  AnnounceTournaments();
  Open<QFNavigationChannel::GameResultsScreen>();
  Wait(2.4f);
  Save("round_results.png");
}

TEST_F(RoundScreensScreenshotTest, TheNewGameMenu) {
  Open<QFNavigationChannel::NewGameMenuScreen>();
  Wait(0.6f);
  Save("round_new_game_menu.png");
}

}  // namespace
}  // namespace Quenfold::Testing
