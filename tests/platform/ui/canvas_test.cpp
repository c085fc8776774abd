#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/render/screen.h"
#include "platform/scene/component.h"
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

// The layout pass fits only after changes of what the canvases watch: a layer that becomes a root
// because a plain holder far above it leaves the screen, even one put above it after it was last
// fitted, still covers the screen.
TEST_F(CanvasTest, ALayerWhoseHolderLeavesTheScreenIsFittedAsARoot) {
  SceneObject* holder = platform::CreateUiObject("Holder", slot);
  Rt(holder)->Stretch();
  SceneObject* layer = SortingLayerBuiltAtTheRoot();
  layer->SetParent(holder);
  platform::UiSystem::UpdateLayout();
  SceneObject* box = platform::CreateUiObject("Box", slot);
  Rt(box)->SetSizeDelta({100.0f, 100.0f});
  holder->SetParent(box);
  platform::UiSystem::UpdateLayout();
  EXPECT_EQ(Rt(layer)->WorldRect(), Rt(box)->WorldRect()) << "a nested layer covers its box";
  box->SetParent(nullptr);
  platform::UiSystem::UpdateLayout();
  EXPECT_EQ(Rt(layer)->WorldRect(), (Rect{0.0f, 0.0f, 540.0f, 960.0f}));
}

// A root canvas found fitted, and left so by pass after pass, is fitted again after any change of
// what its fit reads.
TEST_F(CanvasTest, ARootCanvasFoundFittedIsFittedAgainAfterEachChange) {
  struct Change {
    const char* name;
    void (*change)(SceneObject& layer);
  };
  const Change changes[] = {
      {"scaled", [](SceneObject& l) { l.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f}); }},
      {"turned", [](SceneObject& l) { l.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f}); }},
      {"moved", [](SceneObject& l) { l.GetTransform().SetLocalPosition({10.0f, 20.0f, 0.0f}); }},
      {"anchored elsewhere", [](SceneObject& l) { Rt(&l)->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f}); }},
      {"given another pivot", [](SceneObject& l) { Rt(&l)->SetPivot({0.0f, 0.0f}); }},
      {"resized", [](SceneObject& l) { Rt(&l)->SetSizeDelta({100.0f, 100.0f}); }},
      {"the screen resized", [](SceneObject&) { platform::Screen::SetSize(600, 1000); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    platform::Screen::SetSize(540, 960);
    SceneObject* layer = SortingLayerBuiltAtTheRoot();
    platform::UiSystem::UpdateLayout();
    platform::UiSystem::UpdateLayout();
    c.change(*layer);
    platform::UiSystem::UpdateLayout();
    const Rect screenRect{0.0f, 0.0f, static_cast<float>(platform::Screen::Width()),
                          static_cast<float>(platform::Screen::Height())};
    EXPECT_EQ(Rt(layer)->WorldRect(), screenRect);
    EXPECT_EQ(Rt(layer)->AnchorMin(), (platform::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(Rt(layer)->AnchorMax(), (platform::Vector2{0.0f, 0.0f}));
    SceneObject::DestroyImmediate(layer);
  }
}

// A canvas keeps what it found above it while the tree there stands: after each change, one after
// another, it tells whether it is a root as a search made afresh does.
TEST_F(CanvasTest, ACanvasTellsWhetherItIsARootThroughChangesAboveIt) {
  struct Tree {
    platform::Canvas* screen;
    SceneObject* slot;
    SceneObject* outer;  // at the scene root
    SceneObject* mid;
    SceneObject* layer;
  };
  struct Change {
    const char* name;
    void (*change)(Tree&);
    bool root;
  };
  const Change changes[] = {
      {"under plain objects", [](Tree&) {}, true},
      {"moved under the screen", [](Tree& t) { t.layer->SetParent(t.slot); }, false},
      {"the screen's canvas switched off", [](Tree& t) { t.screen->SetEnabled(false); }, true},
      {"and on again", [](Tree& t) { t.screen->SetEnabled(true); }, false},
      {"moved back", [](Tree& t) { t.layer->SetParent(t.mid); }, true},
      {"a canvas added above", [](Tree& t) { t.outer->AddComponent<platform::Canvas>(); }, false},
      {"that one switched off", [](Tree& t) { t.outer->GetComponent<platform::Canvas>()->SetEnabled(false); }, true},
      {"the object above moved under the screen", [](Tree& t) { t.mid->SetParent(t.slot); }, false},
      {"and back to the scene root", [](Tree& t) { t.mid->SetParent(nullptr); }, true},
  };
  Tree t{screen->GetComponent<platform::Canvas>(), slot, platform::CreateUiObject("Outer"), nullptr, nullptr};
  t.mid = platform::CreateUiObject("Mid", t.outer);
  t.layer = platform::CreateUiObject("Layer", t.mid);
  const platform::Canvas* canvas = t.layer->AddComponent<platform::Canvas>();
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    c.change(t);
    EXPECT_EQ(canvas->IsRootCanvas(), c.root);
    EXPECT_EQ(canvas->IsRootCanvas(), c.root) << "asked again";
  }
}

// Hears its own destruction.
class LastLook : public platform::Component {
 public:
  std::function<void()> onDestroy;

 protected:
  void OnDestroy() override { onDestroy(); }
};

// The canvases of a destroyed subtree end one by one: a canvas below one that has ended is a root.
TEST_F(CanvasTest, ACanvasBelowOneThatEndedIsARoot) {
  SceneObject* layer = platform::CreateUiObject("Layer", slot);
  const platform::Canvas* canvas = layer->AddComponent<platform::Canvas>();
  std::optional<bool> rootAtTheEnd;
  layer->AddComponent<LastLook>()->onDestroy = [&] { rootAtTheEnd = canvas->IsRootCanvas(); };
  ASSERT_FALSE(canvas->IsRootCanvas());
  SceneObject::Destroy(screen);
  Step();
  EXPECT_EQ(rootAtTheEnd, true);
}

}  // namespace
