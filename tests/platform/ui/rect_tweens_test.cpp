/*
 * Checks tweens that move or resize a RectTransform: their values half way and at the end, their
 * effect on a stretched child, and their tie to the object they drive. The fixture supplies a
 * parent and a panel, and the tests start tweens and advance time with Step. Sixty steps make one
 * second, so Step(30) reaches the middle of a one second tween.
 */
#include "platform/ui/rect_tweens.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/scene_object.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/rect_transform.h"
#include "support/ui_fixture.h"

namespace {

using platform::RectTransform;
using platform::SceneObject;
using platform::Tween;
using platform::Vector2;

void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A 200 x 100 panel at anchored (10, 20), anchored at the middle of a 1000 x 1000 parent.
class RectTweensTest : public UiTest {
 protected:
  RectTweensTest() {
    parent = platform::CreateUiObject("parent");
    Rt(parent)->SetSizeDelta({1000, 1000});
    panel = platform::CreateUiObject("panel", parent);
    rect = Rt(panel);
    rect->SetSizeDelta({200, 100});
    rect->SetAnchoredPosition({10, 20});
  }

  SceneObject* parent = nullptr;
  SceneObject* panel = nullptr;
  RectTransform* rect = nullptr;
};

TEST_F(RectTweensTest, TweenTheAnchoredPositionOrSizeLinearly) {
  // The make function starts the tween and read picks the property it drives, so one loop checks
  // position and size alike. In the relative case the value is added to the start: 200 - 100 = 100
  // at the end, 150 half way.
  struct Case {
    const char* name;
    std::function<Tween(RectTransform&)> make;
    std::function<Vector2(RectTransform&)> read;
    Vector2 atHalf;
    Vector2 atEnd;
  };
  auto anchored = [](RectTransform& r) { return r.AnchoredPosition(); };
  auto size = [](RectTransform& r) { return r.SizeDelta(); };
  const Case cases[] = {
      {"position", [](RectTransform& r) { return platform::AnchoredPositionTo(r, {110, -80}, 1.0f); }, anchored,
       {60, -30}, {110, -80}},
      {"x keeps y", [](RectTransform& r) { return platform::AnchoredPositionX(r, 30, 1.0f); }, anchored, {20, 20},
       {30, 20}},
      {"y keeps x", [](RectTransform& r) { return platform::AnchoredPositionY(r, 0, 1.0f); }, anchored, {10, 10},
       {10, 0}},
      // Half way is 20 + (-7.6 - 20) / 2 = 6.2, snapped to 6; the end snaps too.
      {"y snapped", [](RectTransform& r) { return platform::AnchoredPositionY(r, -7.6f, 1.0f, true); }, anchored,
       {10, 6}, {10, -8}},
      {"size", [](RectTransform& r) { return platform::SizeDeltaTo(r, {400, 300}, 1.0f); }, size, {300, 200},
       {400, 300}},
      {"size relative", [](RectTransform& r) { return platform::SizeDeltaTo(r, {-100, 0}, 1.0f).SetRelative(); },
       size, {150, 100}, {100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one panel, so without this reset each would start where the last one ended.
    rect->SetSizeDelta({200, 100});
    rect->SetAnchoredPosition({10, 20});
    // Half the time gives half the distance only with a linear ease: in the first case x goes from
    // 10 through 60 to 110.
    c.make(*rect).SetEase(platform::Ease::Linear);
    Step(30);
    ExpectNear(c.read(*rect), c.atHalf);
    Step(30);
    ExpectNear(c.read(*rect), c.atEnd);
  }
}

TEST_F(RectTweensTest, ASizeTweenResizesStretchedChildrenAndKeepsThePanelCentred) {
  SceneObject* fill = platform::CreateUiObject("fill", panel);
  Rt(fill)->Stretch();
  platform::SizeDeltaTo(*rect, {300, 100}, 0.5f).SetEase(platform::Ease::Linear);
  Step(30);
  ExpectNear(Rt(fill)->Size(), {300, 100});
  ExpectNear(rect->AnchoredPosition(), {10, 20});
}

TEST_F(RectTweensTest, StopWithTheirObjectAndAnswerToItsTarget) {
  Tween t = platform::AnchoredPositionTo(*rect, {500, 500}, 1.0f);
  EXPECT_EQ(t.Target(), panel);
  EXPECT_TRUE(platform::IsTweeningTarget(panel));
  Step(10);
  SceneObject::Destroy(panel);
  Step(2);
  // Only 12 of the tween's 60 frames have passed, so it cannot be inactive merely because it ran
  // out.
  EXPECT_FALSE(t.IsActive());

  SceneObject* other = platform::CreateUiObject("other", parent);
  Tween s = platform::SizeDeltaTo(*Rt(other), {1, 1}, 1.0f);
  EXPECT_EQ(platform::KillTarget(other), 1);
  EXPECT_FALSE(s.IsActive());
}

}  // namespace
