// The celebrations of the card animation scene, drawn every half second into
// test-output/four_kings/ (2d_NN.png, 3d_NN.png) for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board_view/card_animations/animation_test_scene.h"
#include "board_view/card_animations/card_2d_animation_player.h"
#include "board_view/card_animations/card_3d_animation_player.h"
#include "classic_board/views/card_view_model.h"
#include "core/app/launch.h"
#include "platform/display/canvas_presenter.h"
#include "platform/render/recording_renderer.h"
#include "platform/scene/camera3d.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_system.h"
#include "support/core_fixture.h"
#include "qf_build_paths.h"

namespace Quenfold::CardAnimations {
namespace {

class CelebrationScreenshotsTest : public CoreTest {
 protected:
  CelebrationScreenshotsTest() {
    const Launches::Install* scene = Launches::FindScene("card-animations");
    if (scene == nullptr) return;
    Launch launch(LaunchOptions{}, [](const std::string&) {});
    (*scene)(launch);
    Step(6);
    tester = engine().FindObject("AnimationTester")->GetComponent<AnimationTestSceneTesterScript>();
  }

  // Plays one celebration, saving a picture every half second; answers the pictures taken and
  // the most triangles the 3D camera drew in one of them.
  int Record(bool is3D, const std::string& prefix, int* mostTriangles) {
    std::filesystem::path dir = std::filesystem::path(QF_TEST_OUTPUT_DIR) / "four_kings";
    std::filesystem::create_directories(dir);
    bool done = false;
    CardAnimationPlayer* player = is3D ? static_cast<CardAnimationPlayer*>(tester->player3D) : tester->player;
    tester->StartAnimation(0, is3D);
    player->AddAnimationFinished(this, [&done] { done = true; });
    int shots = 0;
    platform::RecordingRenderer counter(1080, 1920);
    for (int frame = 0; frame < 60 * 20 && !done; ++frame) {
      Step();
      if (frame % 30 != 0) continue;
      char name[32];
      std::snprintf(name, sizeof name, "%s_%02d.png", prefix.c_str(), shots++);
      std::string why;
      EXPECT_TRUE(platform::SaveCanvasesAsPng(dir / name, &why)) << why;
      counter.BeginFrame(platform::Color::Black());
      platform::Camera3D::DrawAll(counter);
      counter.EndFrame();
      *mostTriangles = std::max(*mostTriangles, static_cast<int>(counter.KeptVertices().size() / 3));
    }
    EXPECT_TRUE(done);
    return shots;
  }

  AnimationTestSceneTesterScript* tester = nullptr;
};

TEST_F(CelebrationScreenshotsTest, ThePathAndTheFigureEveryHalfSecond) {
  ASSERT_NE(tester, nullptr);
  ASSERT_NE(tester->player, nullptr);
  ASSERT_NE(tester->player3D, nullptr);
  int triangles2D = 0;
  EXPECT_GE(Record(false, "2d", &triangles2D), 4);
  EXPECT_EQ(triangles2D, 0);  // the path moves the real cards; no 3D camera is on
  Step(60);                   // the scene puts the cards back
  int triangles3D = 0;
  EXPECT_GE(Record(true, "3d", &triangles3D), 10);
  // Every card shows one side and its number: at least 52 quads of two triangles.
  EXPECT_GE(triangles3D, 52 * 2);
  Step(60);
  // The celebration is over: the real cards are back in their piles, and visible.
  int visible = 0;
  for (CardViewModel* v : engine().FindObject("PlayerFoundationArea")->GetComponentsInChildren<CardViewModel>(true)) {
    if (v->GetSceneObject()->ActiveInHierarchy()) ++visible;
  }
  EXPECT_EQ(visible, 52);
}

}  // namespace
}  // namespace Quenfold::CardAnimations
