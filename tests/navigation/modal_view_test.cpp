/*
 * Checks how animation options become tweens on the modal frame, and when the finish messages and
 * the closing of the screen follow from them. Animated builds the options, Show opens the screen,
 * Step runs the frames that move the tweens, and Finish starts the way out. Close is published
 * once the out animation has ended, or within Finish when there is no tween to wait for. Tests
 * that need another frame template swap it before Show, because the frame is built during that
 * call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "navigation/core/modal.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/modal_options.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/modal_view_model_animations.h"
#include "navigation/navigation_fixture.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold::Testing {
namespace {

using Modals::AnimationOptions;
using Modals::AnimationType;
using platform::LogLevel;
using platform::Vector3;
using Strings = std::vector<std::string>;

// Both directions get the same duration, but just the out animation gets an ease. The in animation
// keeps its default, so mixed-up options show: the table test expects Linear for _IN and InQuad
// for _OUT.
Modals::Options Animated(AnimationType in, AnimationType out, float duration = 0.5f) {
  Modals::Options options;
  options.inAnimation.type = in;
  options.inAnimation.duration = duration;
  options.outAnimation.type = out;
  options.outAnimation.duration = duration;
  options.outAnimation.ease = platform::Ease::InQuad;
  return options;
}

// One row holds the tween settings expected when the type is used in both directions. A true From
// flag means that the tween starts at the end value and runs to the resting state; false means
// that it runs from rest to that value. LeftToRight, for example, enters from x = -1080 and leaves
// towards x = 1080.
struct AnimationCase {
  AnimationType type;
  // The stem of the tween id, to which the test adds _IN or _OUT. Opposite types share a stem:
  // FadeIn and FadeOut both set up ModalFadeInOrOut_IN and ModalFadeInOrOut_OUT.
  const char* id;
  // As the in animation, then as the out one, on a 1080 x 1920 canvas.
  bool inFrom;
  Vector3 inEnd;  // a float end value sits in x
  bool outFrom;
  Vector3 outEnd;
  // Chooses the field to compare: endValue for slides, endFloat for fades, growing and shrinking.
  bool moves;
};

class ModalAnimationTableTest : public ModalTest, public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(ModalAnimationTableTest, TheFrameTweensGetTheirEndValueAndDirection) {
  const AnimationCase& c = GetParam();
  // Both tweens are read right after Show, with no Step or Finish between, so the out tween has to
  // be configured by then as well.
  Show("modal", Animated(c.type, c.type, 0.25f));
  // The slide distances in the table come from this size: 1080 sideways and 1920 up or down.
  EXPECT_EQ(Modals::ModalViewModelAnimations::canvasSize, (platform::Vector2{1080.0f, 1920.0f}));
  for (bool in : {true, false}) {
    const std::string id = std::string(c.id) + (in ? "_IN" : "_OUT");
    platform::TweenAnimation* tween = AnimationHelper::GetTweenAnimation(Holder(), id);
    // ASSERT_NE leaves the test when the tween is missing, so the checks below can dereference it.
    ASSERT_NE(tween, nullptr) << id;
    EXPECT_EQ(tween->isFrom, in ? c.inFrom : c.outFrom) << id;
    const Vector3 end = in ? c.inEnd : c.outEnd;
    if (c.moves) {
      EXPECT_EQ(tween->endValue, end) << id;
    } else {
      EXPECT_EQ(tween->endFloat, end.x) << id;
    }
    EXPECT_EQ(tween->duration, 0.25f);
    EXPECT_EQ(tween->ease, in ? platform::Ease::Linear : platform::Ease::InQuad);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryType, ModalAnimationTableTest,
    ::testing::Values(AnimationCase{AnimationType::FadeIn, "ModalFadeInOrOut", true, {}, true, {}, false},
                      AnimationCase{AnimationType::FadeOut, "ModalFadeInOrOut", false, {}, false, {}, false},
                      AnimationCase{AnimationType::LeftToRight, "ModalLeftOrRight", true, {-1080, 0, 0}, false,
                                    {1080, 0, 0}, true},
                      AnimationCase{AnimationType::RightToLeft, "ModalLeftOrRight", true, {1080, 0, 0}, false,
                                    {-1080, 0, 0}, true},
                      AnimationCase{AnimationType::BottomToTop, "ModalTopOrBottom", true, {0, -1920, 0}, false,
                                    {0, 1920, 0}, true},
                      AnimationCase{AnimationType::TopToBottom, "ModalTopOrBottom", true, {0, 1920, 0}, false,
                                    {0, -1920, 0}, true},
                      AnimationCase{AnimationType::Grow, "ModalGrowOrShrink", true, {0.1f, 0, 0}, true,
                                    {0.1f, 0, 0}, false},
                      AnimationCase{AnimationType::Shrink, "ModalGrowOrShrink", false, {0.1f, 0, 0}, false,
                                    {0.1f, 0, 0}, false}),
    [](const ::testing::TestParamInfo<AnimationCase>& info) {
      // The type's name replaces the running index in the test name. Google Test needs these names
      // to be unique, so a second row with the same type would need another naming scheme.
      return std::string(Modals::AnimationTypeName(info.param.type));
    });

// A 0.5 s tween takes about 30 frames here. After one frame the linear way in has covered about 36
// of its 1080 units, leaving x near 1044. After 29 frames the InQuad way out stands near 1080 *
// (29/30)^2, about 1009. Both are just past the limit of 1000, so another duration or ease needs
// other limits.
TEST_F(ModalTest, ASlideComesInFromTheRightAndLeavesToTheRightThenTheScreenClosesOnce) {
  Show("modal", Animated(AnimationType::RightToLeft, AnimationType::LeftToRight, 0.5f));
  Step();
  EXPECT_GT(Holder()->GetTransform().LocalPosition().x, 1000.0f);  // one frame into the slide
  EXPECT_TRUE(JournalOf({"AtModalInAnimationFinished"}).empty());
  Step(40);
  EXPECT_EQ(JournalOf({"AtModalInAnimationFinished"}), Strings{"AtModalInAnimationFinished:modal"});
  EXPECT_EQ(Holder()->GetTransform().LocalPosition(), (Vector3{0, 0, 0}));
  View()->Finish();
  // The repeated call must neither restart the slide nor lead to a second Close.
  View()->Finish();
  Step(29);
  EXPECT_GT(Holder()->GetTransform().LocalPosition().x, 1000.0f);  // almost at the right edge
  EXPECT_EQ(closes, 0);
  Step(5);
  EXPECT_EQ(JournalOf({"AtModalOutAnimationFinished"}), Strings{"AtModalOutAnimationFinished:modal"});
  EXPECT_EQ(closes, 1);
  // The node's Deattach shows that the manager acted on the Close.
  EXPECT_EQ(JournalOf({"Deattach"}), Strings{"Deattach:node"});
  // Sixty more frames give a late second Close time to appear.
  Step(60);
  EXPECT_EQ(closes, 1);
}

// There is no Step in this test: with AnimationType::None the end of each animation is reported
// inside Show and Finish themselves.
TEST_F(ModalTest, WithoutAnimationsTheModalShowsAndClosesAtOnce) {
  Show("modal", Animated(AnimationType::None, AnimationType::None));
  EXPECT_EQ(JournalOf({"AtModalShow", "AtModalInAnimationFinished"}),
            (Strings{"AtModalInAnimationFinished:modal", "AtModalShow:modal"}));
  EXPECT_FALSE(View()->myCloseButton->ActiveSelf());  // closeButtonAtShow is off
  View()->Finish();
  EXPECT_EQ(JournalOf({"AtModalOutAnimationFinished"}), Strings{"AtModalOutAnimationFinished:modal"});
  EXPECT_EQ(closes, 1);
}

TEST_F(ModalTest, AFadeBeginsTransparent) {
  Show("modal", Animated(AnimationType::FadeIn, AnimationType::FadeOut, 0.5f));
  // A Handle can still be tested once its object is destroyed, which a raw pointer could not; the
  // last check relies on this.
  platform::Handle<platform::CanvasGroup> group(Holder()->GetComponent<platform::CanvasGroup>());
  Step();
  EXPECT_LT(group->Alpha(), 0.1f);
  Step(40);
  EXPECT_EQ(group->Alpha(), 1.0f);
  View()->Finish();
  // About 27 of 30 frames have run, so InQuad has covered 0.9 * 0.9 = 0.81 of the way and the
  // alpha is near 0.19.
  Step(27);
  EXPECT_LT(group->Alpha(), 0.3f);
  EXPECT_EQ(closes, 0);
  Step(10);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(group);  // gone with its frame
}

TEST_F(ModalTest, ATweenTheFrameLacksEndsItsAnimationAtOnce) {
  // A frame whose content holder carries no tweens at all.
  FeatureInventory* modals = bundle->Find("QFModal");
  // The replacement uses the same resource slug in another skin, so the default one is removed to
  // leave the lookup just the lean frame.
  modals->GetSkin("default")->RemoveResource("modal_base");
  bundle->AddTemplate("QFModal", "lean", "modal_base", [](SceneObject* parent) {
    SceneObject* frame = platform::CreateUiObject("LeanFrame", parent);
    frame->AddComponent<Modals::ModalViewModel>();
    // These children let the frame be built, so that the absent tweens are the one thing it lacks.
    for (const char* child : {"Content", "Overlay", "Background", "CloseButton"}) platform::CreateUiObject(child, frame);
    return frame;
  });
  Show("modal", Animated(AnimationType::Grow, AnimationType::Shrink));
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Could not update ModalGrowOrShrink_IN tween. Tween not found!"));
  EXPECT_EQ(JournalOf({"AtModalInAnimationFinished"}), Strings{"AtModalInAnimationFinished:modal"});
  // The missing _OUT tween is noticed within this call, and the screen closes without a Step
  // instead of waiting for an end that cannot come.
  View()->Finish();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "has no tween ModalGrowOrShrink_OUT; it closes at once"));
}

TEST_F(ModalTest, AFrameWithoutItsChildrenCannotBeBuilt) {
  FeatureInventory* modals = bundle->Find("QFModal");
  modals->GetSkin("default")->RemoveResource("modal_base");
  bundle->AddTemplate("QFModal", "broken", "modal_base", [](SceneObject* parent) {
    SceneObject* frame = platform::CreateUiObject("Broken", parent);
    frame->AddComponent<Modals::ModalViewModel>();
    platform::CreateUiObject("Content", frame);
    return frame;
  });
  // The failure does not leave Show as an exception; it is logged, and the node is left without a
  // modal. Overlay is named because Content, the one child present, was found.
  Show("modal", {});
  EXPECT_TRUE(logs.Contains(LogLevel::Exception, "The modal frame Broken has no child Overlay"));
  EXPECT_EQ(node->modal(), nullptr);
}

TEST(AnimationOptionsTest, NoneHasNoId) {
  EXPECT_EQ(AnimationOptions::GetAnimationTypeID(AnimationType::Shrink), "ModalGrowOrShrink");
  // EXPECT_THROW would check just the type; the catch block also compares the message, and
  // ADD_FAILURE covers the case where nothing is thrown.
  try {
    AnimationOptions::GetAnimationTypeID(AnimationType::None);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "No ID for animation type None! Implement in ModalAnimationOptions!");
  }
  EXPECT_THROW(AnimationOptions::GetAnimationTypeID(static_cast<AnimationType>(42)), Exception);
}

}  // namespace
}  // namespace Quenfold::Testing
