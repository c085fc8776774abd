/*
 * Checks by frame numbers how an AnimationQueue spaces, joins and finishes its tweens, and how a
 * BlockerAnimator switches or fades its objects. Most queue tests build short tweens with Clip,
 * which note their start and end frames in a Played, then advance the engine with Step and compare
 * the frames. The blocker tests build a small scene in their fixture and read back active flags
 * and the group's alpha.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_view/animations/animation_queue.h"
#include "board_view/animations/blocker_animator.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "support/engine_fixture.h"

namespace Quenfold::BoardViewTest {
namespace {

using BoardV2::AnimationQueue;

// Tweens of a few frames that note the frame they start and end on.
class AnimationQueueTest : public EngineTest {
 protected:
  struct Played {
    std::int64_t started = -1;
    std::int64_t completed = -1;
  };
  std::int64_t Frame() { return engine().GetTime().FrameCount(); }
  // Half a frame is taken off so that the end falls between two frames and rounding cannot shift
  // it by one: 3 frames give 2.5 frames of time. The tween's callbacks hold played by reference,
  // so it must outlive them.
  platform::Tween Clip(Played& played, int frames, std::string id = {}) {
    platform::Tween tween = platform::DelayedCall(kFrame * static_cast<float>(frames) - kFrame / 2, [this, &played] {
      played.completed = Frame();
    });
    tween.OnStart([this, &played] { played.started = Frame(); });
    if (!id.empty()) tween.SetId(id);
    return tween;
  }

  AnimationQueue queue;
};

TEST_F(AnimationQueueTest, QueuedTweensPlayOneAfterAnotherAFrameApart) {
  queue.AppendAnimation(platform::Tween{});  // none: nothing queued
  EXPECT_EQ(queue.Count(), 0u);
  Played first, second;
  const std::int64_t now = Frame();
  queue.AppendAnimation(Clip(first, 3, "deal"));
  queue.AppendAnimation(Clip(second, 2));
  EXPECT_EQ(queue.animationsQueue.front().Id(), "queued_deal");
  // A tween without an id still gets a name, with null in the id's place.
  EXPECT_EQ(queue.animationsQueue.back().Id(), "queued_null");
  // Twelve frames cover both tweens, 3 and 2 frames long, plus a wait of up to 2 frames before
  // each.
  Step(12);
  EXPECT_GT(first.started, now);
  EXPECT_LE(first.started, now + 2);
  ASSERT_GE(first.completed, 0);
  EXPECT_GE(second.started, first.completed + 1);
  EXPECT_LE(second.started, first.completed + 2);
  EXPECT_GE(second.completed, 0);
  EXPECT_EQ(queue.Count(), 0u);
}

TEST_F(AnimationQueueTest, AnInsertedTweenJoinsAWaitingOneAndFollowsAPlayingOne) {
  Played waiting, joined;
  queue.AppendAnimation(Clip(waiting, 3));
  queue.InsertAnimation(Clip(joined, 2));
  EXPECT_EQ(queue.Count(), 1u);
  Step(6);
  EXPECT_EQ(joined.started, waiting.started);

  Played playing, late;
  queue.AppendAnimation(Clip(playing, 6));
  // Two frames are enough to start the 6-frame tween but not to end it, so the insert meets a
  // running sequence and is appended instead.
  Step(2);
  ASSERT_GE(playing.started, 0);
  queue.InsertAnimation(Clip(late, 2));
  EXPECT_EQ(queue.Count(), 2u);
  EXPECT_TRUE(logs.Contains("Can't insert animation in already running sequence! Default to append"));
  Step(12);
  EXPECT_GT(late.started, playing.completed);
}

TEST_F(AnimationQueueTest, ClearFinishesEveryQueuedTweenAtOnceInOrder) {
  std::vector<int> order;
  // At 5 seconds each these tweens cannot end by themselves here, as no frame is stepped before
  // the order is checked.
  for (int i = 0; i < 3; ++i) queue.AppendAnimation(platform::DelayedCall(5.0f, [&order, i] { order.push_back(i); }));
  queue.Clear();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(queue.Count(), 0u);
  Played after;
  const std::int64_t now = Frame();
  queue.AppendAnimation(Clip(after, 2));
  Step(3);
  EXPECT_GT(after.started, now);
  EXPECT_LE(after.started, now + 2);
}

class BlockerAnimatorTest : public EngineTest {
 protected:
  BlockerAnimatorTest() {
    platform::SceneObject* root = platform::SceneObject::Create("Blocker", &engine().Root());
    blocker = root->AddComponent<BoardV2::BlockerAnimator>();
    blocker->emptyGFXBlocker = platform::SceneObject::Create("EmptyGFX", root);
    platform::SceneObject* image = platform::SceneObject::Create("Image", root);
    blocker->imageBlocker = image;
    group = image->AddComponent<platform::CanvasGroup>();
    blocker->blockerGroup = group;
    image->SetActive(false);
    blocker->emptyGFXBlocker->SetActive(false);
  }
  bool Catcher() const { return blocker->emptyGFXBlocker->ActiveSelf(); }
  bool Overlay() const { return blocker->imageBlocker->ActiveSelf(); }

  BoardV2::BlockerAnimator* blocker = nullptr;
  platform::CanvasGroup* group = nullptr;
};

TEST_F(BlockerAnimatorTest, SetSwitchesTheCatcherAndTheOverlayAsAsked) {
  struct Case {
    bool active, overlay;
    bool overlayBefore;
    bool catcherAfter, overlayAfter;
  };
  // The third case shows that asking for no overlay leaves a visible one alone, the fourth that
  // switching off hides it even when overlay is true. The overlay is set anew for each case, while
  // the catcher keeps its state from the case before.
  for (const Case& c : {Case{true, true, false, true, true}, Case{true, false, false, true, false},
                        Case{true, false, true, true, true}, Case{false, true, true, false, false}}) {
    blocker->imageBlocker->SetActive(c.overlayBefore);
    blocker->Set(c.active, c.overlay);
    EXPECT_EQ(Catcher(), c.catcherAfter);
    EXPECT_EQ(Overlay(), c.overlayAfter);
  }
}

TEST_F(BlockerAnimatorTest, AnimatedOffShowsTheOverlayFullyThenFadesAndHidesIt) {
  blocker->SetAnimated(false, 0.3f);
  EXPECT_TRUE(Overlay());
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
  Step(9);
  EXPECT_GT(group->Alpha(), 0.0f);
  EXPECT_LT(group->Alpha(), 1.0f);
  Step(12);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
  EXPECT_FALSE(Overlay());
  EXPECT_FALSE(Catcher());  // the catcher is not the fade's business

  // Fading in starts from alpha 0 with the object already active, and leaves it active at the end.
  blocker->SetAnimated(true, 0.3f);
  EXPECT_TRUE(Overlay());
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
  Step(21);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
  EXPECT_TRUE(Overlay());
}

}  // namespace
}  // namespace Quenfold::BoardViewTest
