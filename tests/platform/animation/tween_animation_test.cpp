/*
 * Checks components that hold a tween's description in plain fields and build the tween later,
 * either when they start on the first frame or through CreateTween. Fields are therefore filled in
 * before the frames run, and a change made afterwards is followed by another CreateTween.
 */
#include "platform/animation/tween_animation.h"

#include <gtest/gtest.h>

#include "platform/scene/scene_object.h"
#include "platform/tween/tween_test_support.h"

namespace {

using platform::Ease;
using platform::SceneObject;
using platform::TweenAnimation;
using platform::TweenPath;

TEST_F(TweenTest, DescribedFadeBuildsOnStartPlaysFromItsEndValueAndCallsBack) {
  SceneObject* content = SceneObject::Create("Content");
  float alpha = 1.0f;
  auto* fade = content->AddComponent<TweenAnimation>();
  fade->id = "ModalFadeInOrOut_IN";
  fade->kind = TweenAnimation::Kind::Float;
  // Both lambdas hold alpha by reference, so alpha must outlive the tween.
  fade->SetFloatAccessor([&] { return alpha; }, [&](float a) { alpha = a; });
  fade->endFloat = 0.0f;
  // Turns the fade round: alpha jumps to endFloat, 0, and runs back to the 1 it had before.
  fade->isFrom = true;
  fade->duration = 0.5f;
  fade->ease = Ease::Linear;
  fade->onComplete.push_back(Record("faded in"));
  EXPECT_FALSE(fade->GetTween().IsActive());  // built when the component starts

  Frames(1);
  ASSERT_TRUE(fade->GetTween().IsActive());
  EXPECT_EQ(fade->GetTween().Target(), content);
  EXPECT_EQ(engine().Tweens().Find("ModalFadeInOrOut_IN").size(), 1u);
  Frames(15);
  // One frame of this fade is 1/30, about 0.033, so the tolerance forgives a start that is one
  // frame off.
  EXPECT_NEAR(alpha, 0.5f, 0.05f);
  Frames(20);
  EXPECT_FLOAT_EQ(alpha, 1.0f);
  EXPECT_EQ(events.size(), 1u);

  // Kept after completing, so the id can be played again.
  fade->GetTween().Restart();
  // Restart writes the start value at once, before another frame runs.
  EXPECT_FLOAT_EQ(alpha, 0.0f);
  Frames(40);
  EXPECT_EQ(events.size(), 2u);

  // Rebuilt with new settings, the old tween goes.
  platform::Tween old = fade->GetTween();
  fade->isFrom = false;
  fade->endFloat = 0.25f;
  fade->CreateTween();
  EXPECT_FALSE(old.IsActive());
  Frames(40);
  EXPECT_FLOAT_EQ(alpha, 0.25f);

  SceneObject::DestroyImmediate(content);
  EXPECT_EQ(engine().Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, DescribedMoveAndScaleUseTheObjectsTransform) {
  SceneObject* card = SceneObject::Create("Card");
  auto* slide = card->AddComponent<TweenAnimation>();
  slide->kind = TweenAnimation::Kind::LocalMove;
  slide->endValue = {1080.0f, 0.0f, 0.0f};
  slide->duration = 0.5f;
  // The tween is still built on start but waits for Play, while the scale beside it runs.
  slide->autoPlay = false;
  auto* grow = card->AddComponent<TweenAnimation>();
  grow->kind = TweenAnimation::Kind::Scale;
  grow->endFloat = 0.1f;
  grow->duration = 0.5f;
  Frames(40);
  EXPECT_FLOAT_EQ(card->GetTransform().LocalPosition().x, 0.0f);  // built paused
  EXPECT_FLOAT_EQ(card->GetTransform().LocalScale().y, 0.1f);
  slide->GetTween().Play();
  Frames(40);
  EXPECT_FLOAT_EQ(card->GetTransform().LocalPosition().x, 1080.0f);
}

TEST_F(TweenTest, DescribedPathIsMeasuredAndSampledFromWhereTheObjectStands) {
  SceneObject* star = SceneObject::Create("Star");
  star->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  auto* path = star->AddComponent<TweenPath>();
  path->waypoints = {{30.0f, 0.0f, 0.0f}, {30.0f, 40.0f, 0.0f}};
  path->autoGenerate = false;
  EXPECT_FALSE(path->IsInitialized());
  // From (30, 0) to (30, 40).
  EXPECT_FLOAT_EQ(path->PathLength(), 40.0f);  // the waypoints alone
  path->CreateTween().Pause();
  EXPECT_TRUE(path->IsInitialized());
  // The leg from the star at the origin to the first waypoint adds 30.
  EXPECT_FLOAT_EQ(path->PathLength(), 70.0f);
  // Half of 70 is 35: the first leg's 30 and then 5 up the second.
  const platform::Vector3 half = path->PathGetPoint(0.5f);
  EXPECT_FLOAT_EQ(half.x, 30.0f);
  EXPECT_FLOAT_EQ(half.y, 5.0f);
}

}  // namespace
