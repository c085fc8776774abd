#include <gtest/gtest.h>

#include "platform/render/null_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/ui_fixture.h"

namespace {

// A graphic that, the first time it is drawn, opens more canvases and asks what is under a
// point: a call into the canvas walk from inside it.
class Opener : public platform::Graphic {
 public:
  int draws = 0;
  void Draw(const platform::DrawContext&) override {
    if (draws++ > 0) return;
    for (int i = 0; i < 40; ++i) platform::CreateUiObject("extra")->AddComponent<platform::Canvas>();
    platform::UiSystem::Raycast({0.0f, 0.0f});
  }
};

class Counted : public platform::Graphic {
 public:
  int draws = 0;
  void Draw(const platform::DrawContext&) override { ++draws; }
};

using UiSystemTest = UiTest;

TEST_F(UiSystemTest, ANestedCallDoesNotDisturbTheCanvasWalkInProgress) {
  auto* opener = platform::CreateUiObject("opener", MakeCanvas("first"))->AddComponent<Opener>();
  auto* counted = platform::CreateUiObject("counted", MakeCanvas("second"))->AddComponent<Counted>();
  platform::NullRenderer renderer;
  renderer.BeginFrame(platform::Color::Black());
  platform::UiSystem::Draw(renderer);
  renderer.EndFrame();
  EXPECT_EQ(opener->draws, 1);
  EXPECT_EQ(counted->draws, 1);
}

}  // namespace
