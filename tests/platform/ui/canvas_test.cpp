#include <gtest/gtest.h>

#include "platform/render/screen.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/ui_fixture.h"

namespace {

using platform::Rect;
using platform::SceneObject;

class CanvasTest : public UiTest {
 public:
  // A screen half the reference size, as a small window shows it: canvas units are half a pixel.
  CanvasTest() {
    platform::Screen::SetSize(540, 960);
    screen = MakeCanvas("Screen");
    auto* scaler = screen->AddComponent<platform::CanvasScaler>();
    scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    slot = platform::CreateUiObject("Slot", screen);
    Rt(slot)->Stretch();
  }

  // A template's own sorting layer, made at the scene root as templates are, stretched over its parent.
  SceneObject* SortingLayerBuiltAtTheRoot() {
    SceneObject* layer = platform::CreateUiObject("Layer");
    Rt(layer)->Stretch();
    auto* canvas = layer->AddComponent<platform::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(-1);
    platform::UiSystem::UpdateLayout();
    return layer;
  }

  SceneObject* screen = nullptr;
  SceneObject* slot = nullptr;
};

TEST_F(CanvasTest, ALayerFittedAtTheRootCoversItsSlotOnceMovedIntoIt) {
  SceneObject* layer = SortingLayerBuiltAtTheRoot();
  EXPECT_EQ(Rt(layer)->WorldRect(), (Rect{0.0f, 0.0f, 540.0f, 960.0f})) << "a root covers the screen";
  layer->SetParent(slot);
  platform::UiSystem::UpdateLayout();
  EXPECT_EQ(Rt(layer)->WorldRect(), Rt(slot)->WorldRect());
  EXPECT_EQ(Rt(layer)->WorldRect(), (Rect{0.0f, 0.0f, 540.0f, 960.0f}));
}

TEST_F(CanvasTest, ARectangleGivenAfterTheFitIsTheOneKeptInTheParent) {
  SceneObject* layer = SortingLayerBuiltAtTheRoot();
  // Placed by its maker while still a root: the lower half of whatever holds it.
  Rt(layer)->SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
  Rt(layer)->SetOffsetMin({});
  Rt(layer)->SetOffsetMax({});
  platform::UiSystem::UpdateLayout();
  layer->SetParent(slot);
  platform::UiSystem::UpdateLayout();
  EXPECT_EQ(Rt(layer)->WorldRect(), (Rect{0.0f, 0.0f, 540.0f, 480.0f}));
}

TEST_F(CanvasTest, ALayerMovedBackToTheRootCoversTheScreenAgain) {
  SceneObject* layer = SortingLayerBuiltAtTheRoot();
  layer->SetParent(slot);
  platform::UiSystem::UpdateLayout();
  layer->SetParent(nullptr);
  platform::Screen::SetSize(600, 1000);
  platform::UiSystem::UpdateLayout();
  EXPECT_EQ(Rt(layer)->WorldRect(), (Rect{0.0f, 0.0f, 600.0f, 1000.0f}));
}

}  // namespace
