/*
 * Runs transform tweens frame by frame and compares the transform with worked values on the way
 * and at the end. The fixture hangs a card under a moved and scaled parent, so world and local
 * targets give different local numbers. Frame counts stand for time: 60 frames cover a one-second
 * tween, so Frames(30) is its middle. Tweens checked midway use linear ease, which makes the
 * expected values plain averages. The last two tests take Path, first sampled alone and then as
 * the route of a move.
 */
#include "platform/animation/transform_tweens.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/scene_object.h"
#include "platform/tween/path.h"
#include "platform/tween/tween_test_support.h"

namespace {

using platform::Ease;
using platform::Path;
using platform::RotateMode;
using platform::SceneObject;
using platform::Transform;
using platform::Tween;
using platform::Vector2;
using platform::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class TransformTweensTest : public TweenTest {
 protected:
  TransformTweensTest() {
    parent = SceneObject::Create("parent");
    parent->GetTransform().SetLocalPosition({5.0f, 0.0f, 0.0f});
    parent->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    card = SceneObject::Create("card", parent);
    // Puts the card at world (7, 2, 3): 5 + 2 * 1, 2 * 1 and 3 * 1. With z at 3, a two-axis move
    // that wrote z as 0 would show.
    card->GetTransform().SetLocalPosition({1.0f, 1.0f, 3.0f});
  }

  SceneObject* parent = nullptr;
  SceneObject* card = nullptr;
};

TEST_F(TransformTweensTest, MovesInWorldOrLocalSpaceAndKeepsTheOtherAxes) {
  struct Case {
    const char* name;
    std::function<Tween(Transform&)> make;
    Vector3 localAtHalf;
    Vector3 localAtEnd;
  };
  // Half values of the world cases are averaged in world space and then made local: x runs from 7
  // to 15, so it is at 11 halfway, and (11 - 5) / 2 = 3.
  const Case cases[] = {
      // World (15, 1) is local (5, 0.5) under a parent at x 5 scaled by 2.
      {"world", [](Transform& t) { return platform::MoveTo(t, {15.0f, 1.0f, 3.0f}, 1.0f); },
       {3.0f, 0.75f, 3.0f}, {5.0f, 0.5f, 3.0f}},
      {"world x", [](Transform& t) { return platform::MoveX(t, 15.0f, 1.0f); },
       {3.0f, 1.0f, 3.0f}, {5.0f, 1.0f, 3.0f}},
      {"world xy keeps z", [](Transform& t) { return platform::MoveXY(t, Vector2{5.0f, 0.0f}, 1.0f); },
       {0.5f, 0.5f, 3.0f}, {0.0f, 0.0f, 3.0f}},
      {"local", [](Transform& t) { return platform::LocalMoveTo(t, {3.0f, 3.0f, 0.0f}, 1.0f); },
       {2.0f, 2.0f, 1.5f}, {3.0f, 3.0f, 0.0f}},
      {"local y", [](Transform& t) { return platform::LocalMoveY(t, -1.0f, 1.0f); },
       {1.0f, 0.0f, 3.0f}, {1.0f, -1.0f, 3.0f}},
      {"local xy keeps z", [](Transform& t) { return platform::LocalMoveXY(t, Vector2{0.0f, 0.0f}, 1.0f); },
       {0.5f, 0.5f, 3.0f}, {0.0f, 0.0f, 3.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = card->GetTransform();
    // The case before left the card at its own end, and every row counts on starting from (1, 1,
    // 3).
    t.SetLocalPosition({1.0f, 1.0f, 3.0f});
    c.make(t).SetEase(Ease::Linear);
    Frames(30);
    ExpectNear(t.LocalPosition(), c.localAtHalf);
    Frames(30);
    ExpectNear(t.LocalPosition(), c.localAtEnd);
  }
}

TEST_F(TransformTweensTest, RotationsTakeTheShortWayUnlessAskedOtherwise) {
  struct Case {
    const char* name;
    float end;
    RotateMode mode;
    bool relative;
    float atHalf;
    float atEnd;
  };
  // From 350 to 10 the short way is +20, through 360 to 370; taken as given it is -340, with 180
  // in the middle. A relative 360 is added whole, even in Fast mode: 350 + 360 = 710.
  const Case cases[] = {
      {"shortest across zero", 10.0f, RotateMode::Fast, false, 360.0f, 370.0f},
      {"as given", 10.0f, RotateMode::FastBeyond360, false, 180.0f, 10.0f},
      {"relative full turn", 360.0f, RotateMode::Fast, true, 530.0f, 710.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = card->GetTransform();
    t.SetLocalRotationZ(350.0f);
    // SetRelative is called on a tween that already exists, so the end angle must still be open to
    // change until the tween first runs.
    platform::LocalRotateZ(t, c.end, 1.0f, c.mode).SetEase(Ease::Linear).SetRelative(c.relative);
    Frames(30);
    EXPECT_NEAR(t.LocalRotationZ(), c.atHalf, 1e-3f);
    Frames(30);
    EXPECT_NEAR(t.LocalRotationZ(), c.atEnd, 1e-3f);
  }
}

// A card turning over: to a quarter turn about y and back, each axis the shorter way.
TEST_F(TransformTweensTest, TurnsAboutEveryAxis) {
  Transform& t = card->GetTransform();
  t.SetLocalEulerAngles({10.0f, 0.0f, 350.0f});
  platform::LocalRotate(t, {10.0f, -90.0f, 10.0f}, 0.5f).SetEase(Ease::Linear);
  Frames(15);
  // Angles are not wrapped: z goes on from 350 to 360 and then 370, while y reaches -90 and not
  // 270.
  ExpectNear(t.LocalEulerAngles(), {10.0f, -45.0f, 360.0f});
  Frames(15);
  ExpectNear(t.LocalEulerAngles(), {10.0f, -90.0f, 370.0f});
  // Taken as given, z unwinds from 370 all the way to 0; the shorter way would stop at 360.
  platform::LocalRotate(t, {0.0f, 0.0f, 0.0f}, 0.5f, platform::RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Frames(30);
  ExpectNear(t.LocalEulerAngles(), {0.0f, 0.0f, 0.0f});
}

TEST_F(TransformTweensTest, ScalesUniformly) {
  Transform& t = card->GetTransform();
  platform::ScaleTo(t, 1.25f, 0.5f).SetEase(Ease::Linear);
  Frames(15);
  ExpectNear(t.LocalScale(), {1.125f, 1.125f, 1.125f});
  Frames(15);
  ExpectNear(t.LocalScale(), {1.25f, 1.25f, 1.25f});
}

TEST_F(TransformTweensTest, TargetIsTheSceneObjectAndADestroyedOneEndsTheTween) {
  Tween move = platform::LocalMoveX(card->GetTransform(), 10.0f, 1.0f);
  EXPECT_EQ(move.Target(), card);
  // The first move has to go here, so that the tween made next is the only one left when the card
  // is destroyed.
  EXPECT_EQ(platform::KillTarget(card), 1);

  int kills = 0;
  Tween orphaned = platform::LocalMoveX(card->GetTransform(), 10.0f, 1.0f).OnKill([&] { ++kills; });
  Frames(10);
  // The card pointer dangles from here on, so the checks below use only the tween handle and the
  // counter.
  SceneObject::DestroyImmediate(card);
  Frames(1);  // must not touch the freed transform
  EXPECT_FALSE(orphaned.IsActive());
  EXPECT_EQ(kills, 1);
}

TEST(PathTest, SamplesByLength) {
  // Two legs of 10: a quarter of 20 is 5 along the first, three quarters is 15, or 5 up the
  // second. A fraction above 1 gives the last point.
  const Path path({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  EXPECT_FLOAT_EQ(path.Length(), 20.0f);
  ExpectNear(path.PointAt(0.0f), {0, 0, 0});
  ExpectNear(path.PointAt(0.25f), {5, 0, 0});
  ExpectNear(path.PointAt(0.75f), {10, 5, 0});
  ExpectNear(path.PointAt(2.0f), {10, 10, 0});
  EXPECT_FLOAT_EQ(Path().Length(), 0.0f);

  // A curve passes through its waypoints and is longer than the straight legs.
  const Path curve({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, platform::PathType::CatmullRom, 20);
  // 14.14 is the straight distance from the first waypoint to the last, 10 times the square root
  // of 2.
  EXPECT_GT(curve.Length(), 14.14f);
  ExpectNear(curve.PointAt(1.0f), {10, 10, 0});
  bool throughCorner = false;
  // Where the corner falls as a fraction of the length is not known beforehand, so the whole curve
  // is scanned for a sample close to it.
  for (int i = 0; i <= 200; ++i) {
    const Vector3 p = curve.PointAt(i / 200.0f);
    if (std::abs(p.x - 10.0f) < 0.05f && std::abs(p.y) < 0.05f) throughCorner = true;
  }
  EXPECT_TRUE(throughCorner);
}

TEST_F(TransformTweensTest, PathMoveStartsWhereTheObjectStands) {
  SceneObject* free = SceneObject::Create("free");
  Transform& t = free->GetTransform();
  t.SetPosition({0.0f, 0.0f, 0.0f});
  // The object's position becomes the first point, which makes legs of 10 and 10 with the corner
  // at half time. The two waypoints alone would already be at (10, 5) by then.
  platform::PathMove(t, Path({{10, 0, 0}, {10, 10, 0}}), 1.0f).SetEase(Ease::Linear);
  Frames(30);
  ExpectNear(t.Position(), {10, 0, 0});
  Frames(15);
  ExpectNear(t.Position(), {10, 5, 0});
  Frames(15);
  ExpectNear(t.Position(), {10, 10, 0});
}

}  // namespace
