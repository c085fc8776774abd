/*
 * Checks how anchors, pivot, size and parent decide where a rectangle lies, and how a canvas
 * scales to its screen. Sizes, world rectangles and an object's UI parts may be kept between
 * queries, so many tests ask once, change something on the object or above it, and ask again. A
 * first query before the change is therefore part of such a test and not a spare line. Most
 * expected values are worked out by hand from a parent centred on the origin.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "support/ui_fixture.h"

namespace {

using platform::Rect;
using platform::RectTransform;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

// The parent is 400 x 300. The anchors are fractions of its rectangle, the size is the span
// between them plus sizeDelta, and anchoredPosition is the distance from the anchors to the pivot.
struct PlacementCase {
  std::string name;
  // Moves the origin of the parent's space: a pivot of (0.5, 0.5) makes it span -200 to 200 by
  // -150 to 150, and (0, 0) makes it span 0 to 400 by 0 to 300.
  Vector2 parentPivot;
  Vector2 anchorMin;
  Vector2 anchorMax;
  Vector2 pivot;
  Vector2 sizeDelta;
  Vector2 anchoredPosition;
  Rect expected;  // in the parent's local space
  friend std::ostream& operator<<(std::ostream& os, const PlacementCase& c) { return os << c.name; }
};

class RectPlacementTest : public UiTest, public ::testing::WithParamInterface<PlacementCase> {};

// The parent is 400 x 300 at the origin; the child's world corners are its rectangle in the
// parent's space.
TEST_P(RectPlacementTest, AnchorsPivotAndSizePlaceTheRectangle) {
  const PlacementCase& c = GetParam();
  SceneObject* parent = platform::CreateUiObject("parent");
  Rt(parent)->SetPivot(c.parentPivot);
  Rt(parent)->SetSizeDelta({400.0f, 300.0f});
  SceneObject* child = platform::CreateUiObject("child", parent);
  RectTransform* rt = Rt(child);
  rt->SetAnchors(c.anchorMin, c.anchorMax);
  rt->SetPivot(c.pivot);
  rt->SetSizeDelta(c.sizeDelta);
  rt->SetAnchoredPosition(c.anchoredPosition);

  Vector3 corners[4];
  rt->GetWorldCorners(corners);
  // Corners 0 and 2 are opposite and already fix the rectangle; the other two are checked for the
  // order in which they come.
  EXPECT_FLOAT_EQ(corners[0].x, c.expected.XMin());
  EXPECT_FLOAT_EQ(corners[0].y, c.expected.YMin());
  EXPECT_FLOAT_EQ(corners[2].x, c.expected.XMax());
  EXPECT_FLOAT_EQ(corners[2].y, c.expected.YMax());
  // Corner order: bottom-left, top-left, top-right, bottom-right.
  EXPECT_FLOAT_EQ(corners[1].x, c.expected.XMin());
  EXPECT_FLOAT_EQ(corners[1].y, c.expected.YMax());
  EXPECT_FLOAT_EQ(corners[3].x, c.expected.XMax());
  EXPECT_FLOAT_EQ(corners[3].y, c.expected.YMin());
  EXPECT_EQ(rt->Size(), c.expected.Size());
  // The position must read back as it was set, whatever the anchors and the pivot.
  EXPECT_EQ(rt->AnchoredPosition(), c.anchoredPosition);
}

// Stretched with margins, the size is 400 - 20 by 300 - 20, centred at (-190, -140). The top left
// case has its anchor at (-200, 150) and its pivot, the box's own top left corner, at (-190, 140),
// so a box 50 high has its bottom at 90. With the parent's pivot at the bottom left, the anchor is
// at (400, 0) and a box 60 wide ends there, starting at 340. The last case spans the width and
// rises 30 from the parent's middle.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectPlacementTest,
    ::testing::Values(
        PlacementCase{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20},
                      {-40, -5, 100, 50}},
        PlacementCase{"StretchedWithMargins", {0.5f, 0.5f}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0},
                      {-190, -140, 380, 280}},
        PlacementCase{"TopLeftCorner", {0.5f, 0.5f}, {0, 1}, {0, 1}, {0, 1}, {50, 50}, {10, -10},
                      {-190, 90, 50, 50}},
        PlacementCase{"ParentPivotBottomLeft", {0, 0}, {1, 0}, {1, 0}, {1, 0}, {60, 40}, {0, 0},
                      {340, 0, 60, 40}},
        PlacementCase{"StretchedAcrossPivotAtBottom", {0.5f, 0.5f}, {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 30}, {0, 0},
                      {-200, 0, 400, 30}}),
    [](const auto& info) { return info.param.name; });

using RectTransformTest = UiTest;

TEST_F(RectTransformTest, OffsetsSetTheEdgesRelativeToTheAnchors) {
  SceneObject* parent = platform::CreateUiObject("parent");
  Rt(parent)->SetSizeDelta({400.0f, 300.0f});
  RectTransform* rt = Rt(platform::CreateUiObject("child", parent));
  rt->SetAnchors({0, 0}, {1, 1});
  // With the anchors at the parent's corners, the offsets are margins: 10 in from the left, 20 up
  // from the bottom, and 30 and 40 in from the right and the top.
  rt->SetOffsetMin({10, 20});
  rt->SetOffsetMax({-30, -40});

  EXPECT_EQ(rt->GetRect().Size(), (Vector2{360, 240}));
  // The size delta is the upper offset minus the lower one, -30 - 10 and -40 - 20. Added to 400 x
  // 300 it gives the 360 x 240 above.
  EXPECT_EQ(rt->SizeDelta(), (Vector2{-40, -60}));
  EXPECT_EQ(rt->OffsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(rt->OffsetMax(), (Vector2{-30, -40}));
  EXPECT_EQ(rt->WorldRect(), (Rect{-190, -130, 360, 240}));
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPlaceWhenTheParentResizes) {
  SceneObject* parent = platform::CreateUiObject("parent");
  Rt(parent)->SetSizeDelta({400.0f, 300.0f});
  RectTransform* right = Rt(platform::CreateUiObject("right", parent));
  right->SetAnchors({1, 0.5f}, {1, 0.5f});
  right->SetSizeDelta({40, 40});
  right->SetAnchoredPosition({-20, 0});
  RectTransform* band = Rt(platform::CreateUiObject("band", parent));
  band->Stretch();
  RectTransform* inBand = Rt(platform::CreateUiObject("inBand", band->GetSceneObject()));
  inBand->SetAnchors({1, 1}, {1, 1});
  inBand->SetSizeDelta({10, 10});

  // Resized after the children have been placed, so that they have something to follow.
  Rt(parent)->SetSizeDelta({600.0f, 300.0f});

  EXPECT_EQ(right->AnchoredPosition(), (Vector2{-20, 0}));
  // The parent's right edge is now at 300. A pivot 20 to its left is at 280, and a box 40 wide
  // around it starts at 260.
  EXPECT_EQ(right->WorldRect(), (Rect{260, -20, 40, 40}));
  EXPECT_EQ(band->Size(), (Vector2{600, 300}));
  // The grandchild follows the corner of the stretched band.
  EXPECT_EQ(inBand->WorldRect(), (Rect{295, 145, 10, 10}));
}

// A template is built at the scene's root, where a stretched rectangle has no size, and then put
// into its slot: what is anchored inside it must land where its anchors say.
TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPlaceWhenTheirRectangleMovesUnderAnotherParent) {
  SceneObject* built = platform::CreateUiObject("built");
  Rt(built)->Stretch();
  RectTransform* top = Rt(platform::CreateUiObject("top", built));
  // A strip 100 high along the top edge, as wide as its parent and hung 50 below the top. At this
  // point its parent has no size, so its width is 0.
  top->SetAnchors({0, 1}, {1, 1});
  top->SetPivot({0.5f, 1});
  top->SetSizeDelta({0, 100});
  top->SetAnchoredPosition({0, -50});
  RectTransform* corner = Rt(platform::CreateUiObject("corner", top->GetSceneObject()));
  corner->SetAnchors({0, 0}, {0, 0});
  corner->SetPivot({0, 0});
  corner->SetSizeDelta({20, 20});
  corner->SetAnchoredPosition({0, 0});

  SceneObject* slot = platform::CreateUiObject("slot");
  Rt(slot)->SetSizeDelta({400.0f, 300.0f});
  built->SetParent(slot);
  // Stretched again in the slot, so that the rectangle surely fills it whatever the move left in
  // its offsets.
  Rt(built)->Stretch();

  // The slot's top is at 150; 50 below that and 100 high, the strip covers 0 to 100 over the
  // slot's full width. The small box sits in the strip's bottom left corner, at (-200, 0), which
  // shows that the change reaches two levels down.
  EXPECT_EQ(top->WorldRect(), (Rect{-200, 0, 400, 100}));
  EXPECT_EQ(corner->WorldRect(), (Rect{-200, 0, 20, 20}));
}

// A card's stretched picture is lifted onto a full-screen layer, then under a small holder, and
// back: kept in place it keeps its size and what is anchored in it; moved plainly it fills its
// new parent.
TEST_F(RectTransformTest, AMoveThatKeepsTheWorldPlaceKeepsTheSizeAndAPlainMoveRefills) {
  SceneObject* card = platform::CreateUiObject("card");
  Rt(card)->SetSizeDelta({140.0f, 196.0f});
  SceneObject* picture = platform::CreateUiObject("picture", card);
  Rt(picture)->Stretch();
  RectTransform* badge = Rt(platform::CreateUiObject("badge", picture));
  badge->SetAnchors({1, 1}, {1, 1});
  badge->SetSizeDelta({10, 10});
  SceneObject* layer = platform::CreateUiObject("layer");
  Rt(layer)->SetSizeDelta({1080.0f, 1920.0f});
  SceneObject* holder = platform::CreateUiObject("holder", layer);
  Rt(holder)->SetSizeDelta({100.0f, 100.0f});
  Rt(holder)->SetAnchoredPosition({300.0f, 400.0f});
  // The place to compare with is taken before the first move.
  const Rect shown = Rt(picture)->WorldRect();

  // The true asks the move to keep the world place. Without it the picture, anchored to its
  // parent's corners, would grow to the layer's 1080 x 1920.
  picture->SetParent(layer, true);
  EXPECT_EQ(Rt(picture)->WorldRect(), shown);
  picture->SetParent(holder, true);
  EXPECT_EQ(Rt(picture)->WorldRect(), shown);
  // The picture's top right corner is still at (70, 98), half of 140 x 196, so the 10 x 10 badge
  // centred on it starts at (65, 93).
  EXPECT_EQ(badge->WorldRect(), (Rect{65, 93, 10, 10}));

  picture->SetParent(card, true);
  EXPECT_EQ(Rt(picture)->WorldRect(), shown);
  // Back on the card nothing remains of the sizes of the parents in between: a delta of zero means
  // that the picture again just fills its parent, as it then does in the holder.
  EXPECT_EQ(Rt(picture)->SizeDelta(), (Vector2{0, 0}));

  picture->SetParent(holder);
  EXPECT_EQ(Rt(picture)->Size(), (Vector2{100, 100}));
}

// Sizes are kept rather than worked out at each query; whatever changes above a rectangle must
// reach what it keeps.
TEST_F(RectTransformTest, KeptSizesFollowEveryChangeAbove) {
  SceneObject* a = platform::CreateUiObject("a");
  Rt(a)->SetSizeDelta({400, 300});
  SceneObject* b = platform::CreateUiObject("b");
  Rt(b)->SetSizeDelta({100, 50});
  SceneObject* band = platform::CreateUiObject("band", a);
  Rt(band)->SetAnchors({0, 0}, {1, 0});  // the parent's width, 20 high
  Rt(band)->SetSizeDelta({0, 20});
  SceneObject* fill = platform::CreateUiObject("fill", band);
  Rt(fill)->Stretch();
  // This first query gives the rectangles a size to keep, which the changes below must then
  // replace.
  EXPECT_EQ(Rt(fill)->Size(), (Vector2{400, 20}));

  Rt(a)->SetSizeDelta({500, 300});
  EXPECT_EQ(Rt(fill)->Size(), (Vector2{500, 20})) << "a resize above";
  // The band now spans the parent's height too and still adds its 20: 300 + 20 = 320.
  Rt(band)->SetAnchors({0, 0}, {1, 1});
  EXPECT_EQ(Rt(fill)->Size(), (Vector2{500, 320})) << "new anchors above";
  // Under the 100 x 50 parent the band is 100 x (50 + 20), and the stretched child inside follows.
  band->SetParent(b);
  EXPECT_EQ(Rt(fill)->Size(), (Vector2{100, 70})) << "a new parent above";

  // A plain object in between that gets its rectangle later.
  SceneObject* plain = SceneObject::Create("plain", a);
  // The object above has no rectangle, so a stretched child of it has nothing to fill and its size
  // is zero.
  SceneObject* inner = platform::CreateUiObject("inner", plain);
  Rt(inner)->Stretch();
  SceneObject* innermost = platform::CreateUiObject("innermost", inner);
  Rt(innermost)->Stretch();
  // Asked before the rectangle arrives, so that the zero is there to be replaced.
  EXPECT_EQ(Rt(innermost)->Size(), (Vector2{0, 0}));
  // Adding the rectangle must reach two levels down, through one stretched child to the next.
  plain->AddComponent<RectTransform>()->SetSizeDelta({30, 40});
  EXPECT_EQ(Rt(innermost)->Size(), (Vector2{30, 40}));
}

// Rectangles made and destroyed around kept sizes leave them as a fresh look would find them.
TEST_F(RectTransformTest, KeptSizesStayRightAsRectanglesComeAndGo) {
  SceneObject* a = platform::CreateUiObject("a");
  Rt(a)->SetSizeDelta({400, 300});
  SceneObject* band = platform::CreateUiObject("band", a);
  Rt(band)->SetAnchors({0, 0}, {1, 0});
  Rt(band)->SetSizeDelta({0, 20});
  SceneObject* fill = platform::CreateUiObject("fill", band);
  Rt(fill)->Stretch();
  EXPECT_EQ(Rt(fill)->Size(), (Vector2{400, 20}));

  SceneObject* extra = platform::CreateUiObject("extra", band);
  Rt(extra)->Stretch();
  // The new rectangle must find its parent's size although that size was asked for earlier.
  EXPECT_EQ(Rt(extra)->Size(), (Vector2{400, 20})) << "made under a kept size";
  SceneObject::DestroyImmediate(extra);
  // The resize passes through the band, whose child list has just lost an entry, and must still
  // reach the remaining child.
  Rt(a)->SetSizeDelta({500, 300});
  EXPECT_EQ(Rt(fill)->Size(), (Vector2{500, 20})) << "a sibling destroyed at once";

  SceneObject* b = platform::CreateUiObject("b");
  Rt(b)->SetSizeDelta({100, 50});
  // Moved out before its parent is destroyed, so that it survives. Destroy takes effect during the
  // step below, unlike DestroyImmediate above.
  fill->SetParent(b);
  SceneObject::Destroy(band);
  Step();
  EXPECT_EQ(Rt(fill)->Size(), (Vector2{100, 50})) << "its old parent destroyed at the end of the frame";
  // The moved rectangle must now listen to its new parent, with no tie left to the destroyed one.
  Rt(b)->SetSizeDelta({60, 70});
  EXPECT_EQ(Rt(fill)->Size(), (Vector2{60, 70})) << "its new parent resized";
  SceneObject* inner = platform::CreateUiObject("inner", fill);
  // Stretch() is left out here, so the new rectangle keeps the size delta of 100 x 100 that it was
  // made with: 60 + 100 by 70 + 100.
  Rt(inner)->SetAnchors({0, 0}, {1, 1});
  EXPECT_EQ(Rt(inner)->Size(), (Vector2{160, 170})) << "made under a moved rectangle";
}

TEST_F(RectTransformTest, AnchoredPositionFollowsTheTransform) {
  SceneObject* parent = platform::CreateUiObject("parent");
  Rt(parent)->SetSizeDelta({400.0f, 300.0f});
  SceneObject* child = platform::CreateUiObject("child", parent);
  RectTransform* rt = Rt(child);
  // The anchor is the parent's bottom left corner, (-200, -150) in its space, so the anchored
  // position is the local position minus that.
  rt->SetAnchors({0, 0}, {0, 0});
  // Moving the object (as a tween of its local position does) moves the anchored position.
  child->GetTransform().SetLocalPosition({-150, -100, 7});
  EXPECT_EQ(rt->AnchoredPosition(), (Vector2{50, 50}));
  rt->SetAnchoredPosition({0, 0});
  // Setting the anchored position writes x and y and leaves the depth of 7 as it was.
  EXPECT_EQ(child->GetTransform().LocalPosition(), (Vector3{-200, -150, 7}));
}

TEST_F(RectTransformTest, WorldCornersFollowRotationAndScaleOfTheParents) {
  SceneObject* parent = platform::CreateUiObject("parent");
  parent->GetTransform().SetLocalPosition({100, 50, 0});
  parent->GetTransform().SetLocalRotationZ(90.0f);
  parent->GetTransform().SetLocalScale({2, 2, 1});
  RectTransform* rt = Rt(platform::CreateUiObject("child", parent));
  rt->SetSizeDelta({20, 10});
  rt->SetAnchoredPosition({5, 0});

  Vector3 corners[4];
  rt->GetWorldCorners(corners);
  // Local bottom-left (-5, -5) scaled to (-10, -10), turned a quarter to (10, -10), moved.
  EXPECT_NEAR(corners[0].x, 110.0f, 1e-3f);
  EXPECT_NEAR(corners[0].y, 40.0f, 1e-3f);
  // The 2D map the drawing uses agrees with the transform's own.
  const platform::Affine2 m = rt->LocalToWorld();
  // Two points in the child's own space; a map of the plane that agrees with the full transform at
  // both has the same turn, scale and shift along that diagonal.
  for (const Vector3& local : {Vector3{-5, -5, 0}, Vector3{15, 5, 0}}) {
    const Vector3 expected = rt->GetSceneObject()->GetTransform().TransformPoint(local);
    const Vector2 got = m.Apply({local.x, local.y});
    EXPECT_NEAR(got.x, expected.x, 1e-3f);
    EXPECT_NEAR(got.y, expected.y, 1e-3f);
  }
  // The centre is at (5, 0) in the parent: doubled to (10, 0), turned to (0, 10) and moved to
  // (100, 60).
  EXPECT_TRUE(rt->ContainsScreenPoint({100, 60}));   // its centre
  // Relative to the parent this is (30, 10); turned back to (10, -30) and halved it is (5, -15),
  // while the rectangle reaches just 5 below its centre.
  EXPECT_FALSE(rt->ContainsScreenPoint({130, 60}));  // 15 local units below it
  // The way back for the bottom left corner, which is (-10, -5) from the pivot of a 20 x 10
  // rectangle.
  const std::optional<Vector2> back = rt->ScreenToLocal({110, 40});
  // An assertion that ends the test here, since reading an empty optional on the next lines would
  // be undefined.
  ASSERT_TRUE(back.has_value());
  EXPECT_NEAR(back->x, -10.0f, 1e-3f);
  EXPECT_NEAR(back->y, -5.0f, 1e-3f);
}

struct ScalerCase {
  std::string name;
  int screenWidth;
  int screenHeight;
  platform::CanvasScaler::ScreenMatchMode mode;
  // 0 follows the width and 1 the height, with values between mixing the two. It is passed on for
  // the other modes as well, whose expected scales do not depend on it.
  float match;
  float expectedScale;
  friend std::ostream& operator<<(std::ostream& os, const ScalerCase& c) { return os << c.name; }
};

class CanvasScalerTest : public UiTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScalerTest, RootCanvasCoversTheScreenAtTheScalersFactor) {
  const ScalerCase& c = GetParam();
  // The size is set before the canvas is made; the scale is worked out by the step below, once the
  // scaler has its settings.
  platform::Screen::SetSize(c.screenWidth, c.screenHeight);
  SceneObject* canvas = MakeCanvas();
  auto* scaler = canvas->AddComponent<platform::CanvasScaler>();
  scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080, 1920});
  scaler->SetMatchMode(c.mode);
  scaler->SetMatchWidthOrHeight(c.match);
  Step();

  EXPECT_NEAR(canvas->GetComponent<platform::Canvas>()->ScaleFactor(), c.expectedScale, 1e-4f);
  // The canvas is measured in its own units, so its size times the scale must give back the
  // screen. At a scale of 1.21875 a width of 1080 pixels is about 886 units.
  EXPECT_NEAR(Rt(canvas)->Size().x * c.expectedScale, static_cast<float>(c.screenWidth), 0.01f);
  EXPECT_NEAR(Rt(canvas)->Size().y * c.expectedScale, static_cast<float>(c.screenHeight), 0.01f);
  // In world space the root canvas covers the screen in pixels, with its origin at the bottom left
  // corner.
  const Rect world = Rt(canvas)->WorldRect();
  EXPECT_NEAR(world.XMin(), 0.0f, 0.01f);
  EXPECT_NEAR(world.YMin(), 0.0f, 0.01f);
  EXPECT_NEAR(world.XMax(), static_cast<float>(c.screenWidth), 0.01f);

  // A box at the canvas centre keeps its canvas-space rectangle at any screen size.
  SceneObject* box = MakeBox("box", canvas, {0, 0}, {100, 100});
  // In canvas space the origin is the canvas centre and the scale is left out, so a box of 100
  // starts at -50 at every scale tested.
  const Rect inCanvas = Rt(box)->RectInCanvas();
  EXPECT_NEAR(inCanvas.XMin(), -50.0f, 0.01f);
  EXPECT_NEAR(inCanvas.width, 100.0f, 0.01f);
}

using Mode = platform::CanvasScaler::ScreenMatchMode;
// The scale is the screen's size over the 1080 x 1920 reference: matching the height of a 2340
// high screen gives 2340 / 1920 = 1.21875. A 540 x 1920 screen has the ratios 0.5 and 1; Expand
// takes the smaller, so that the canvas is at least the reference size both ways, and Shrink takes
// the larger.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasScalerTest,
                         ::testing::Values(ScalerCase{"Reference", 1080, 1920, Mode::MatchWidthOrHeight, 1.0f, 1.0f},
                                           ScalerCase{"TallMatchHeight", 1080, 2340, Mode::MatchWidthOrHeight, 1.0f,
                                                      1.21875f},
                                           ScalerCase{"TallMatchWidth", 1080, 2340, Mode::MatchWidthOrHeight, 0.0f,
                                                      1.0f},
                                           // Halfway in log space: sqrt(0.5 * 1.0).
                                           ScalerCase{"Blend", 540, 1920, Mode::MatchWidthOrHeight, 0.5f, 0.70710677f},
                                           ScalerCase{"Expand", 540, 1920, Mode::Expand, 0.0f, 0.5f},
                                           ScalerCase{"Shrink", 540, 1920, Mode::Shrink, 0.0f, 1.0f}),
                         [](const auto& info) { return info.param.name; });

// The world rectangle kept between asks answers as working it out again would, to the bit, after
// each kind of change to the rectangle or a placement above it.
struct WorldRectCase {
  std::string name;
  // Gets all four objects so that one signature fits every case; a case leaves the ones it does
  // not need unnamed.
  std::function<void(SceneObject* top, SceneObject* mid, SceneObject* leaf, SceneObject* other)> change;
  friend std::ostream& operator<<(std::ostream& os, const WorldRectCase& c) { return os << c.name; }
};

class KeptWorldRectTest : public UiTest, public ::testing::WithParamInterface<WorldRectCase> {};

TEST_P(KeptWorldRectTest, AnswersAsTheCornersWouldAfterTheChange) {
  SceneObject* top = platform::CreateUiObject("top");
  // Fractions that binary floats cannot hold exactly make rounding visible: the same rectangle
  // reached by other steps is likely to differ in its last bits.
  Rt(top)->SetSizeDelta({403.3f, 301.7f});
  top->GetTransform().SetLocalPosition({17.3f, -4.1f, 0});
  top->GetTransform().SetLocalScale({1.37f, 0.93f, 1});
  SceneObject* mid = platform::Stretched("mid", top);
  Rt(mid)->SetOffsetMin({10.1f, 7.7f});
  SceneObject* leaf = platform::Anchored("leaf", mid, {0.3f, 0.6f}, {55.5f, 33.3f}, {3.3f, -1.1f});
  SceneObject* other = platform::CreateUiObject("other");
  other->GetTransform().SetLocalPosition({-91.7f, 13.3f, 0});
  // The turn makes the corners of whatever moves under this object slanted, so their bounds are
  // larger than the rectangle itself.
  other->GetTransform().SetLocalEulerAngles({0, 0, 21.1f});
  const std::vector<SceneObject*> all{top, mid, leaf, other};
  // Gives each object a world rectangle to keep before the change. Without this the later queries
  // would work it out for the first time and could not reveal a stale answer.
  for (SceneObject* o : all) (void)Rt(o)->WorldRect();
  GetParam().change(top, mid, leaf, other);
  for (SceneObject* o : all) {
    Vector3 c[4];
    Rt(o)->GetWorldCorners(c);
    const Vector2 points[4] = {{c[0].x, c[0].y}, {c[1].x, c[1].y}, {c[2].x, c[2].y}, {c[3].x, c[3].y}};
    // The upright rectangle around the four corners, worked out afresh from them as the answer to
    // compare with.
    const Rect worked = Rect::Bounds(points);
    const Rect kept = Rt(o)->WorldRect();
    // Comparing bytes is stricter than comparing floats, which treats 0 and -0 as equal and allows
    // no tolerance to be seen as such; here even the sign of a zero must match.
    EXPECT_EQ(std::memcmp(&kept, &worked, sizeof(Rect)), 0)
        << o->Name() << ": " << kept.x << ' ' << kept.y << ' ' << kept.width << ' ' << kept.height << " against "
        << worked.x << ' ' << worked.y << ' ' << worked.width << ' ' << worked.height;
  }
}

// A change to the top must reach the middle and the leaf, and one to the middle must reach the
// leaf. All four objects are compared in each case, so one that should have stayed as it was is
// checked too. The two moves differ in that the first takes the middle along with its leaf and the
// second keeps the leaf's place in the world.
INSTANTIATE_TEST_SUITE_P(
    Changes, KeptWorldRectTest,
    ::testing::Values(
        WorldRectCase{"Nothing", [](SceneObject*, SceneObject*, SceneObject*, SceneObject*) {}},
        WorldRectCase{"OwnSize", [](SceneObject*, SceneObject*, SceneObject* leaf, SceneObject*) { RectTransform::Of(leaf)->SetSizeDelta({60.1f, 20.2f}); }},
        WorldRectCase{"OwnPivot", [](SceneObject*, SceneObject*, SceneObject* leaf, SceneObject*) { RectTransform::Of(leaf)->SetPivot({0.1f, 0.9f}); }},
        WorldRectCase{"OwnPlace",
                      [](SceneObject*, SceneObject*, SceneObject* leaf, SceneObject*) { RectTransform::Of(leaf)->SetAnchoredPosition({-7.7f, 9.1f}); }},
        WorldRectCase{"ParentResized",
                      [](SceneObject* top, SceneObject*, SceneObject*, SceneObject*) { RectTransform::Of(top)->SetSizeDelta({500.5f, 250.3f}); }},
        WorldRectCase{"TopMoved",
                      [](SceneObject* top, SceneObject*, SceneObject*, SceneObject*) { top->GetTransform().SetLocalPosition({1.1f, 2.2f, 0}); }},
        WorldRectCase{"TopScaled",
                      [](SceneObject* top, SceneObject*, SceneObject*, SceneObject*) { top->GetTransform().SetLocalScale({0.71f, 1.9f, 1}); }},
        WorldRectCase{"MidTurned",
                      [](SceneObject*, SceneObject* mid, SceneObject*, SceneObject*) { mid->GetTransform().SetLocalEulerAngles({0, 0, -13.3f}); }},
        WorldRectCase{"MovedUnderAnother",
                      [](SceneObject*, SceneObject* mid, SceneObject*, SceneObject* other) { mid->SetParent(other); }},
        WorldRectCase{"MovedKeepingItsPlace",
                      [](SceneObject*, SceneObject*, SceneObject* leaf, SceneObject* other) { leaf->SetParent(other, true); }}),
    [](const auto& info) { return info.param.name; });

// The UI parts of an object are found by their kinds, for objects of the same classes alike and
// for parts added after the first ask.
TEST_F(RectTransformTest, PartsAreFoundOnEveryObjectAndAfterLaterAdditions) {
  // The second round makes a new object of the same classes. If what was learned from the first
  // were tied to that object, the pointers would be the wrong ones here.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    SceneObject* o = platform::CreateUiObject("o");
    auto* image = o->AddComponent<platform::Image>();
    auto* group = o->AddComponent<platform::CanvasGroup>();
    const RectTransform::Parts& parts = Rt(o)->GetParts();
    EXPECT_EQ(parts.graphic, image);
    EXPECT_EQ(parts.group, group);
    EXPECT_EQ(parts.element, nullptr);
    // Added after the parts were asked for, so the next query has to notice it.
    auto* element = o->AddComponent<platform::LayoutElement>();
    // A second graphic must not take the place of the first, which stays the one reported.
    o->AddComponent<platform::Image>();
    EXPECT_EQ(Rt(o)->GetParts().element, element);
    EXPECT_EQ(Rt(o)->GetParts().graphic, image) << "the first of a kind";
    EXPECT_EQ(Rt(o)->GetParts().canvas, nullptr);
  }
}

// The rectangle of an object is found wherever it stands among the object's components.
TEST_F(RectTransformTest, TheRectangleIsFoundBehindOtherComponents) {
  SceneObject* o = SceneObject::Create("o");
  o->AddComponent<platform::CanvasGroup>();
  // An object without a rectangle gives null, and so does a null object below, so callers can test
  // the result alone.
  EXPECT_EQ(RectTransform::Of(o), nullptr);
  auto* rect = o->AddComponent<RectTransform>();
  EXPECT_EQ(RectTransform::Of(o), rect);
  EXPECT_EQ(RectTransform::Of(nullptr), nullptr);
}

}  // namespace
