/*
 * Covers the small static helpers for scene objects, rectangles, tweens, sprites, number texts and
 * Base64, plus the class that waits for several routines at once. Most tests build a few objects,
 * call one helper and compare exact results; tweens and routines also need frames stepped before
 * their outcome shows. Loaded sprites sit in a cache shared between tests, so the fixture clears
 * it on the way out. Rectangle tests work on boxes under a canvas, with offsets measured from the
 * anchors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/assets/image_util.h"
#include "core/base/component_extension.h"
#include "core/base/game_object_helper.h"
#include "core/base/parallel_coroutines.h"
#include "core/util/rect_transform_extension.h"
#include "core/base/transform_extensions.h"
#include "core/util/formatting_utils.h"
#include "core/util/string_extension.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/png.h"
#include "platform/ui/sprite.h"
#include "support/ui_fixture.h"

namespace Quenfold {
namespace {

using platform::SceneObject;
using platform::Vector2;

class HelpersTest : public UiTest {
 protected:
  // Sprites are cached by path, so one left behind could answer for a file that a later test has
  // not written.
  ~HelpersTest() override { ImageUtil::ResetForTests(); }
};

// An empty component that serves as something to search for and as an owner for routines.
struct Marker : platform::Component {};

TEST_F(HelpersTest, FindChildRecursiveSearchesDepthFirstInChildOrder) {
  SceneObject* root = SceneObject::Create("root");
  SceneObject* first = SceneObject::Create("first", root);
  // This target sits three levels down but under the first child, so depth-first order reaches it
  // before the direct child of the same name added below. A breadth-first search would return that
  // one.
  SceneObject* deep = SceneObject::Create("target", SceneObject::Create("middle", first));
  SceneObject::Create("target", root);
  EXPECT_EQ(GameObjectHelper::FindChildRecursive(root, "target"), deep);
  EXPECT_EQ(GameObjectHelper::FindChildRecursive(root, "first"), first);
  EXPECT_EQ(GameObjectHelper::FindChildRecursive(root, "none"), nullptr);
  EXPECT_EQ(GameObjectHelper::FindChildRecursive(root, "root"), nullptr) << "the object itself is not a child";
}

TEST_F(HelpersTest, StretchingAndCentringRectangles) {
  SceneObject* canvas = MakeCanvas();
  SceneObject* half = MakeBox("half", canvas, {10, 10}, {100, 50});
  // Stretched across the full width but only half the height, which does not count as stretched,
  // so the offsets must survive the reset.
  Rt(half)->SetAnchors({0, 0}, {1, 0.5f});
  Rt(half)->SetOffsetMin({3, 4});
  GameObjectHelper::ResetAnchoredPositionIfStretched(half);
  EXPECT_EQ(Rt(half)->OffsetMin(), (Vector2{3, 4}));

  GameObjectHelper::StretchToParent(half);
  EXPECT_EQ(Rt(half)->AnchorMin(), (Vector2{0, 0}));
  EXPECT_EQ(Rt(half)->AnchorMax(), (Vector2{1, 1}));
  EXPECT_EQ(Rt(half)->OffsetMin(), (Vector2{0, 0}));
  // The box now fills its parent, so this time the reset does bring the offset back to zero.
  Rt(half)->SetOffsetMax({-5, -6});
  GameObjectHelper::ResetAnchoredPositionIfStretched(half);
  EXPECT_EQ(Rt(half)->OffsetMax(), (Vector2{0, 0}));

  SceneObject* box = MakeBox("box", canvas, {0, 0}, {120, 80});
  Rt(box)->SetAnchors({0, 0}, {0, 0});
  GameObjectHelper::SetCenterd(box);
  EXPECT_EQ(Rt(box)->Pivot(), (Vector2{0.5f, 0.5f}));
  EXPECT_EQ(Rt(box)->AnchorMin(), (Vector2{0.5f, 0.5f}));
  // Moving the pivot and anchors must leave the size alone.
  EXPECT_EQ(Rt(box)->Size(), (Vector2{120, 80}));

  SceneObject* copy = MakeBox("copy", canvas, {0, 0}, {10, 10});
  EXPECT_TRUE(GameObjectHelper::CopyRectTransform(box, copy));
  EXPECT_EQ(Rt(copy)->Size(), (Vector2{120, 80}));
  // The source here is a plain object not made as a box; the copy is refused and reported by the
  // return value.
  EXPECT_FALSE(GameObjectHelper::CopyRectTransform(SceneObject::Create("plain"), copy));
}

TEST_F(HelpersTest, SetSizeGrowsAroundThePivot) {
  SceneObject* canvas = MakeCanvas();
  struct Case {
    Vector2 pivot;
    Vector2 min, max;  // offsets after growing a 100 x 100 box by 20 x 10
  };
  // Growth is shared out by the pivot. At 0.5 the extra 20 x 10 splits evenly, so min goes from
  // -50, -50 to -60, -55 and max to 60, 55. At 0 min stays put and max takes it all, giving 70,
  // 60.
  for (const Case& c : {Case{{0.5f, 0.5f}, {-60, -55}, {60, 55}}, Case{{0, 0}, {-50, -50}, {70, 60}}}) {
    SceneObject* box = MakeBox("box", canvas, {0, 0}, {100, 100});
    Rt(box)->SetPivot(c.pivot);
    Rt(box)->SetOffsetMin({-50, -50});
    Rt(box)->SetOffsetMax({50, 50});
    RectTransformExtension::SetSize(Rt(box), {120, 110});
    EXPECT_EQ(Rt(box)->OffsetMin(), c.min);
    EXPECT_EQ(Rt(box)->OffsetMax(), c.max);
    RectTransformExtension::SetWidth(Rt(box), 40);
    RectTransformExtension::SetHeight(Rt(box), 30);
    EXPECT_EQ(Rt(box)->Size(), (Vector2{40, 30}));
    EXPECT_FLOAT_EQ(RectTransformExtension::GetWidthFromLocalCorners(Rt(box)), -40);
  }
  EXPECT_EQ(RectTransformExtension::GetWidthFromLocalCorners(nullptr), 0.0f);
}

TEST_F(HelpersTest, TweensMoveInXAndYOnly) {
  SceneObject* mover = SceneObject::Create("mover");
  mover->GetTransform().SetLocalPosition({0, 0, 7});
  // The tween comes back paused: the five frames stepped next must not move the object until Play
  // is called.
  platform::Tween move = TransformExtensions::DoLocalMoveXY(mover, {10, 20}, 0.5f, platform::Ease::Linear);
  Step(5);
  EXPECT_EQ(mover->GetTransform().LocalPosition().x, 0.0f) << "made paused";
  move.Play();
  // Forty frames are about 0.67 s, enough to finish the 0.5 s move. The z of 7 is kept throughout.
  Step(40);
  EXPECT_EQ(mover->GetTransform().LocalPosition(), (platform::Vector3{10, 20, 7}));
  TransformExtensions::ResetLocalPositionZ(mover);
  EXPECT_EQ(mover->GetTransform().LocalPosition().z, 0.0f);

  // The follower ends on the target although the target kept moving.
  SceneObject* target = SceneObject::Create("target");
  SceneObject* follower = SceneObject::Create("follower");
  follower->GetTransform().SetPosition({0, 0, 3});
  TransformExtensions::FollowXY(follower, target, 0.5f, platform::Ease::Linear).Play();
  for (int i = 0; i < 40; ++i) {
    // The target gains one unit in x per frame and the tween lasts about 30 frames, so the
    // follower should stop near 30. Aiming at the target's starting point would leave x at 0; the
    // bound of 25 below leaves room for frame rounding.
    target->GetTransform().SetPosition({static_cast<float>(i), 5, 0});
    Step();
  }
  platform::Vector3 end = follower->GetTransform().Position();
  EXPECT_NEAR(end.y, 5, 1e-4);
  EXPECT_EQ(end.z, 0.0f);
  EXPECT_GT(end.x, 25.0f);
}

TEST_F(HelpersTest, ComponentInRootClimbsToTheTopmostObject) {
  SceneObject* top = SceneObject::Create("top");
  auto* marker = top->AddComponent<Marker>();
  SceneObject* leaf = SceneObject::Create("leaf", SceneObject::Create("mid", top));
  // The leaf has a marker of its own, so a search that took the nearest one would return this
  // instead of the topmost.
  auto* probe = leaf->AddComponent<Marker>();
  EXPECT_EQ(ComponentExtension::GetComponentInRoot<Marker>(probe), marker);
}

TEST_F(HelpersTest, SpritesFromFilesAreCachedAndMissingFilesAreNot) {
  const std::string path = (DataDir() / "pic.png").string();
  // The same path loads successfully once the picture is saved, which shows that a failed load is
  // not remembered.
  EXPECT_EQ(ImageUtil::LoadSpriteFromFile(path), nullptr);
  ASSERT_TRUE(platform::SavePng(path, platform::PixelBuffer(3, 5, platform::Color::White())));
  auto sprite = ImageUtil::LoadSpriteFromFile(path);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->Size(), (Vector2{3, 5}));
  std::filesystem::remove(path);
  EXPECT_EQ(ImageUtil::LoadSpriteFromFile(path), sprite) << "served from the cache, not read again";
  EXPECT_EQ(ImageUtil::LoadSpriteFromBytes("no/such/picture", 4, 4), nullptr);
  EXPECT_TRUE(logs.Contains("No image found at no/such/picture"));
}

TEST_F(HelpersTest, NumberTexts) {
  struct Case {
    double value;
    const char* small;
    const char* big;
  };
  // The small form shortens from a thousand, the big form only from a million. The unit is chosen
  // before rounding to two decimals: 999999 is divided to 999.999 and prints as 1000k, not 1 mil.
  for (const Case& c : {Case{999, "999", "999"}, Case{1000, "1k", "1000"}, Case{1500, "1.5k", "1500"},
                        Case{999999, "1000k", "999999"}, Case{1000000, "1 mil", "1 mil"},
                        Case{2500000, "2.5 mil", "2.5 mil"}, Case{1234567890, "1.23 bil", "1.23 bil"},
                        Case{12.5, "12.5", "12.5"}}) {
    EXPECT_EQ(FormattingUtils::DoubleToShortStringSmall(c.value), c.small) << c.value;
    EXPECT_EQ(FormattingUtils::DoubleToShortStringSmallLocalized(c.value, FormattingUtils::EN_US), c.small);
    EXPECT_EQ(FormattingUtils::DoubleToShortString(c.value), c.big) << c.value;
  }
  EXPECT_EQ(FormattingUtils::LongToShortStringSmallLocalized(999, "en-US"), "999");
  // 1.005 must round up to 1.01. The nearest double lies just below 1.005, so simply printing it
  // with two decimals would give 1.00.
  EXPECT_EQ(FormattingUtils::LongToShortStringSmallLocalized(1'005'000, "en-US"), "1.01 mil");
  EXPECT_EQ(FormattingUtils::LongToShortStringSmallLocalized(7'000'000'000, "en-US"), "7 bil");
  // Rounding to a whole number comes before grouping, so 999.5 gains a thousands separator as
  // 1,000.
  for (auto [value, text] : {std::pair{1234567.0, "1,234,567"}, std::pair{999.5, "1,000"}, std::pair{-1234.4, "-1,234"},
                             std::pair{0.0, "0"}}) {
    EXPECT_EQ(FormattingUtils::GetFormattedNumberLocalized(value, "en-US"), text);
  }
}

TEST_F(HelpersTest, Base64OfUtf8Text) {
  // One byte needs two padding signs, two bytes need one and three need none. The accented letter
  // takes two bytes in UTF-8, so the last text encodes five bytes, not three characters.
  for (auto [text, encoded] : {std::pair{"abc", "YWJj"}, std::pair{"", ""}, std::pair{"a", "YQ=="},
                               std::pair{"ab", "YWI="}, std::pair{"\xc3\xa9t\xc3\xa9", "w6l0w6k="}}) {
    EXPECT_EQ(StringExtension::ToBase64(text), encoded) << text;
  }
}

// Sets the flag after the given number of frames. The flag is held by pointer and must outlive the
// routine.
platform::Routine WaitFrames(int frames, bool* done) {
  for (int i = 0; i < frames; ++i) co_await platform::NextFrame();
  *done = true;
}

TEST_F(HelpersTest, WaitForAllEndsWithTheSlowestSubtask) {
  SceneObject* host = SceneObject::Create("host");
  auto* owner = host->AddComponent<Marker>();
  Step();
  ParallelCoroutines none(owner);
  // With no subtasks there is nothing to wait for, so the routine is already over when its id is
  // returned.
  platform::RoutineId empty = none.WaitForAll();
  EXPECT_FALSE(engine().IsRoutineRunning(empty)) << "ends in the frame it starts";

  bool fast = false, slow = false;
  ParallelCoroutines two(owner);
  two.StartSubtask(WaitFrames(2, &fast));
  two.StartSubtask(WaitFrames(5, &slow));
  platform::RoutineId all = two.WaitForAll();
  // After three frames the two-frame subtask is done but the five-frame one is not, so the waiting
  // routine must still run. Three more frames bring the total to six and finish both.
  Step(3);
  EXPECT_TRUE(fast);
  EXPECT_TRUE(engine().IsRoutineRunning(all));
  Step(3);
  EXPECT_TRUE(slow);
  EXPECT_TRUE(two.AllDone());
  EXPECT_FALSE(engine().IsRoutineRunning(all));
}

}  // namespace
}  // namespace Quenfold
