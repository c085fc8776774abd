/*
 * Shows the animated toast over a dealt board, saves the canvases as a PNG and checks one pixel of
 * the picture. The popup has a canvas of its own above the board; the toast is built on it, given
 * some frames to start, then initialised, shown and stepped until it can be closed. The fixture
 * sets the screen size and templates beforehand and resets the shared screen and sprite state
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "board_view/views/board_templates.h"
#include "orlun_view/game_screen/orlun_toast_templates.h"
#include "platform/display/canvas_presenter.h"
#include "platform/render/png.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "round/debug/board_test_scene_game.h"
#include "support/storage_fixture.h"
#include "ui/toasts/animated_toast_notification_view_model.h"
#include "qf_build_paths.h"

namespace Quenfold {
namespace {

class ToastScreenshotTest : public StorageTest {
 protected:
  ToastScreenshotTest() {
    platform::Screen::SetSize(1080, 1920);
    RegisterBoardViewTemplates();
  }
  ~ToastScreenshotTest() override {
    platform::Screen::ResetForTests();
    platform::SpriteRegistry::ResetForTests();
  }
};

// The toast over a dealt board, as a player sees it during a round.
TEST_F(ToastScreenshotTest, TheAnimatedToastComesDownOverTheBoard) {
  BoardV2::Test::BoardTestSceneGame::CreateScene(7);
  platform::SceneObject* popup = platform::CreateUiObject("Popup");
  auto* canvas = popup->AddComponent<platform::Canvas>();
  canvas->SetSortingOrder(10);
  auto* scaler = popup->AddComponent<platform::CanvasScaler>();
  scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // Equal to the screen size set in the fixture, so the canvas scale is 1 and layout units match
  // the picture's pixels.
  scaler->SetReferenceResolution({1080.0f, 1920.0f});
  platform::SceneObject* object = OrlunToastTemplates::BuildAnimatedToastView(popup);
  auto* view = object->GetComponent<AnimatedToastNotificationViewModel>();
  Step(10);
  auto toast = std::make_shared<BaseToastNotification>(BaseToastNotification::Priority::ItemUnlocked,
                                                       "Win 10 rounds\nCollection item unlocked!", false, true, -1.0f);
  view->Init(toast, nullptr);
  view->Show();
  Step(40);
  EXPECT_TRUE(view->canClose);

  const std::filesystem::path dir = QF_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(dir);
  std::string error;
  ASSERT_TRUE(platform::SaveCanvasesAsPng(dir / "orlun_toast.png", &error)) << error;
  // Read back from disk, so that the check covers the file as written and not just the canvases in
  // memory.
  std::optional<platform::PixelBuffer> image = platform::LoadPng(dir / "orlun_toast.png", &error);
  ASSERT_TRUE(image) << error;
  // The banner's dark body sits in the top band, left of its badge.
  const platform::Color body = image->At(52, 120);
  EXPECT_LT(body.r + body.g + body.b, 0.8f);
}

}  // namespace
}  // namespace Quenfold
