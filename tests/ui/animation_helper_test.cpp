/*
 * Drives the animation widgets on a small scene frame by frame and checks positions, colours,
 * texts and callbacks. The helper finds its work by an id string below a given object, so the
 * tests plant matching and non-matching components and look at which of them ran. Derived fixtures
 * add one widget to the shared view object and record its callbacks as strings, which checks order
 * and number in one comparison. Durations are in seconds while Step counts frames of a sixtieth of
 * a second, so 0.5 s takes 30 frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/animation_controller.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "core/util/exceptions.h"
#include "support/core_fixture.h"
#include "ui/widgets/animation_helper.h"
#include "ui/widgets/button_animator.h"
#include "ui/widgets/counter_ui_fixed_duration.h"
#include "ui/widgets/shake_position.h"
#include "ui/widgets/trigger_custom.h"
#include "ui/widgets/tween_position_animator.h"

namespace Quenfold {
namespace {

using platform::LogLevel;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;
using Strings = std::vector<std::string>;

// The view is made by a member initializer, so it already exists when the initializers and
// constructors of the derived fixtures add components to it.
class AnimationHelperTest : public CoreTest {
 public:
  SceneObject* view = platform::CreateUiObject("View");

  // Adds a half-second local move that does not start by itself, so that any movement seen later
  // comes from the call under test.
  platform::TweenAnimation* Tween(SceneObject* on, const std::string& id, Vector3 end) {
    auto* tween = on->AddComponent<platform::TweenAnimation>();
    tween->id = id;
    tween->kind = platform::TweenAnimation::Kind::LocalMove;
    tween->endValue = end;
    tween->duration = 0.5f;
    tween->autoPlay = false;
    return tween;
  }
};

TEST_F(AnimationHelperTest, AnIdPlaysTweensTriggersAndCustomTriggersOfActiveObjectsOnly) {
  SceneObject* child = platform::CreateUiObject("Child", view);
  SceneObject* asleep = platform::CreateUiObject("Asleep", view);
  platform::TweenAnimation* playing = Tween(child, "Pop", {10, 0, 0});
  // Shares object and id with the tween above but moves along y, so the final position of the
  // child tells whether it ran as well.
  platform::TweenAnimation* switchedOff = Tween(child, "Pop", {0, 10, 0});
  switchedOff->isActive = false;
  Tween(asleep, "Pop", {0, 0, 10});
  asleep->SetActive(false);
  SceneObject* lazy = platform::CreateUiObject("Lazy", view);
  Tween(lazy, "Pop", {0, 20, 0})->autoGenerate = false;  // builds its tween only when played
  auto* animator = child->AddComponent<platform::AnimationController>();
  animator->AddParameter("Pop", platform::AnimatorParameterType::Trigger);
  animator->AddState("Idle");
  int raised = 0;
  auto* trigger = view->AddComponent<TriggerCustom>();
  trigger->ID = "Pop";
  trigger->CustomEvent.AddListener([&] { ++raised; });
  Step();  // the tween components build their paused tweens
  AnimationHelper::StartAllAnimationsInChildren(view, "Pop");
  EXPECT_TRUE(animator->IsTriggerSet("Pop"));
  EXPECT_EQ(raised, 1);
  // 40 frames are about 0.67 s, past the 0.5 s of the tweens.
  Step(40);
  EXPECT_EQ(child->GetTransform().LocalPosition(), (Vector3{10, 0, 0}));
  EXPECT_EQ(lazy->GetTransform().LocalPosition(), (Vector3{0, 20, 0}));
  EXPECT_FALSE(switchedOff->GetTween().IsComplete());
  // An id that nothing carries is no error: the call returns and the trigger count stays at 1.
  AnimationHelper::StartAllAnimationsInChildren(view, "nothing");
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(playing->GetTween().IsComplete());
}

// With autoGenerate off and no frame stepped before playing, the component has no tween of its
// own. The helper then looks for loose tweens whose target and id both match: cases 0 and 4 do,
// while case 1 has another target, case 2 another id and case 3 no target.
TEST_F(AnimationHelperTest, AComponentWithoutItsOwnTweenRestartsTheTweensOfItsObjectAndIdOnly) {
  SceneObject* box = platform::CreateUiObject("Box", view);
  SceneObject* other = platform::CreateUiObject("Other", view);
  platform::TweenAnimation* component = Tween(box, "Pop", {10, 0, 0});
  component->autoGenerate = false;
  struct Case {
    const char* id;
    SceneObject* target;
    bool restarts;
    float value = 0.0f;
  };
  std::vector<Case> cases = {{"Pop", box, true}, {"Pop", other, false}, {"Slide", box, false}, {"Pop", nullptr, false},
                             {"Pop", box, true}};
  for (Case& c : cases) {
    // The setter keeps a reference to the vector's element, so the vector must be complete before
    // this loop and must not grow while the tweens run.
    platform::Float(0.0f, 1.0f, 1.0f, [&c](float v) { c.value = v; }).SetId(c.id).SetTarget(c.target);
  }
  // Half of the one-second run. The check for more than 0.2 leaves room for the easing curve and
  // makes sure that a later 0 can only come from a restart.
  Step(30);
  for (const Case& c : cases) ASSERT_GT(c.value, 0.2f);
  std::vector<float> before;
  for (const Case& c : cases) before.push_back(c.value);
  // No frame passes between the snapshot and the checks, so a restarted tween reads exactly 0 and
  // an untouched one exactly its old value.
  AnimationHelper::StartAllAnimationsInChildren(view, "Pop");
  for (std::size_t i = 0; i < cases.size(); ++i) {
    if (cases[i].restarts) {
      EXPECT_EQ(cases[i].value, 0.0f) << i;
    } else {
      EXPECT_EQ(cases[i].value, before[i]) << i;
    }
  }
  // The object's own tweens were found: the component builds none.
  EXPECT_FALSE(component->GetTween());
  EXPECT_EQ(box->GetTransform().LocalPosition(), (Vector3{0, 0, 0}));
}

TEST_F(AnimationHelperTest, KillingByIdCompletesTheTweensAndUpdatingAMissingOneWarns) {
  platform::TweenAnimation* tween = Tween(view, "Slide", {100, 0, 0});
  Step();
  AnimationHelper::StartAllAnimationsInChildren(view, "Slide");
  // Three of the 30 frames, so the jump to 100 after the kill comes from completing the tween and
  // not from its having run out.
  Step(3);
  AnimationHelper::KillTweenAnimationsInChildren(view, "Slide");
  EXPECT_EQ(view->GetTransform().LocalPosition(), (Vector3{100, 0, 0}));
  // Killing ends the tween but leaves the component in place, where it can still be found by id,
  // updated and played again.
  EXPECT_EQ(AnimationHelper::GetTweenAnimation(view, "Slide"), tween);
  EXPECT_FALSE(AnimationHelper::UpdateAnimation(view, "Missing", 1.0f, 0.2f, platform::Ease::Linear));
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Could not update Missing tween. Tween not found!"));
  int done = 0;
  // The new run takes 0.1 s, which is 6 frames, so the 10 frames below cover it. The counter shows
  // that the callback comes once.
  EXPECT_TRUE(AnimationHelper::UpdateAnimation(view, "Slide", Vector3{0, 50, 0}, 0.1f, platform::Ease::OutQuad, false,
                                               [&] { ++done; }));
  AnimationHelper::StartAllAnimationsInChildren(view, "Slide");
  Step(10);
  EXPECT_EQ(view->GetTransform().LocalPosition(), (Vector3{0, 50, 0}));
  EXPECT_EQ(done, 1);
}

TEST_F(AnimationHelperTest, AButtonFadeNeedsTheObjectsOwnAnimator) {
  bool called = false;
  // Without a ButtonAnimator on the object the call does nothing and drops the callback: 20 frames
  // would be ample for a fade of 6.
  AnimationHelper::DoButtonFadeInAnimation(view, 0.1f, [&] { called = true; });
  Step(20);
  EXPECT_FALSE(called);
  auto* foreground = view->AddComponent<platform::Image>();
  SceneObject* back = platform::CreateUiObject("Back", view);
  auto* background = back->AddComponent<platform::Image>();
  auto* animator = view->AddComponent<ButtonAnimator>();
  animator->foreground = {foreground};
  animator->background = {background};
  // Hiding first gives the fade something to raise, since the background must still read 0 a
  // quarter of the way in.
  ButtonAnimator::Hide(view);
  AnimationHelper::DoButtonFadeInAnimation(view, 1.0f, [&] { called = true; });
  Step(15);  // a quarter in: the background has not begun
  EXPECT_GT(foreground->GetColor().a, 0.1f);
  EXPECT_EQ(background->GetColor().a, 0.0f);
  // Together with the 15 frames above this makes 1.25 s, enough for the whole one-second fade.
  Step(60);
  EXPECT_TRUE(called);
  EXPECT_EQ(background->GetColor().a, 1.0f);
}

class PositionAnimatorTest : public AnimationHelperTest {
 public:
  TweenPositionAnimator* animator = view->AddComponent<TweenPositionAnimator>();
  Strings results;
  // Turns the success flag into a word. It captures this, so it must not be called after the
  // fixture is gone.
  TweenPositionAnimator::AtFinish record = [this](bool success) { results.push_back(success ? "done" : "stopped"); };
};

// No frame is stepped in this test: an empty list and steps of zero duration both have to finish,
// and report success, before the call returns.
TEST_F(PositionAnimatorTest, RunsWithoutTimeEndWithinTheCall) {
  animator->AnimateAtPosition(std::make_shared<TweenPositionAnimator::Steps>(), record, false);
  EXPECT_EQ(results, Strings{"done"});
  EXPECT_FALSE(animator->isRunning());
  auto instant = std::make_shared<TweenPositionAnimator::Steps>(TweenPositionAnimator::Steps{
      {{5, 5, 0}, 0.0f, platform::Ease::Linear}, {{7, 9, 0}, 0.0f, platform::Ease::Linear}});
  animator->AnimateAtPosition(instant, record, false);
  EXPECT_EQ(view->GetTransform().Position(), (Vector3{7, 9, 0}));
  EXPECT_EQ(results, (Strings{"done", "done"}));
  // The run takes its steps out of the shared list, so the caller's list is used up and cannot be
  // passed again as it is.
  EXPECT_TRUE(instant->empty());
  // Stopping an animator that does not run must not report anything, so the number of results
  // stays at 2.
  animator->ForceStopIfRunning(true);
  EXPECT_EQ(results.size(), 2u);
}

TEST_F(PositionAnimatorTest, ARunMovesStepByStepAndMayBeStopped) {
  auto steps = std::make_shared<TweenPositionAnimator::Steps>(TweenPositionAnimator::Steps{
      {{100, 0, 0}, 0.1f, platform::Ease::Linear}, {{100, 100, 0}, 0.1f, platform::Ease::Linear, 0.05f}});
  animator->AnimateAtPosition(steps, record, true);
  // The first step leaves the list as soon as the run begins, so one of the two remains.
  EXPECT_EQ(steps->size(), 1u);
  // Starting a second run during the first throws. The first is not disturbed by it: it still
  // reaches (100, 100, 0) and reports once.
  EXPECT_THROW(animator->AnimateAtPosition({{1, 1, 0}, 1.0f, platform::Ease::Linear}, record, false), Exception);
  // Half a second, more than the 0.25 s that all the times listed in the steps add up to.
  Step(30);
  EXPECT_EQ(view->GetTransform().LocalPosition(), (Vector3{100, 100, 0}));
  EXPECT_EQ(results, Strings{"done"});
  animator->AnimateAtPosition({{0, 0, 0}, 1.0f, platform::Ease::Linear}, record, false);
  // 5 of the 60 frames, so the stop falls in the middle of the move.
  Step(5);
  animator->ForceStopIfRunning(true);
  EXPECT_FALSE(animator->isRunning());
  EXPECT_EQ(results, (Strings{"done", "stopped"}));
  const Vector3 stoppedAt = view->GetTransform().LocalPosition();
  // Long enough for the rest of the move, so a tween left alive by the stop would show as a
  // changed position.
  Step(60);
  EXPECT_EQ(view->GetTransform().LocalPosition(), stoppedAt);
}

// The view is 200 wide, which makes the swing of 5 % equal to 10, and it stands at x = 30, so that
// going back to zero instead of to the place found would be noticed.
class ShakeTest : public AnimationHelperTest {
 public:
  ShakeTest() {
    platform::RectTransform::Of(view)->SetSizeDelta({200.0f, 100.0f});
    platform::RectTransform::Of(view)->SetAnchoredPosition({30.0f, 0.0f});
    shake = view->AddComponent<ShakePosition>();
    shake->ID = "Shake";
    shake->onStart.AddListener([this] { heard.push_back("start"); });
    shake->onComplete.AddListener([this] { heard.push_back("complete"); });
    Step();
  }
  Vector2 At() const { return platform::RectTransform::Of(view)->AnchoredPosition(); }
  ShakePosition* shake = nullptr;
  Strings heard;
};

TEST_F(ShakeTest, AShakeSwingsAndComesBackWhereItFoundTheObject) {
  shake->Stop();  // nothing runs: nothing is restored or raised
  EXPECT_EQ(At(), (Vector2{30.0f, 0.0f}));
  AnimationHelper::StartAllAnimationsInChildren(view, "Shake");
  EXPECT_EQ(heard, Strings{"start"});
  Step(2);
  EXPECT_NE(At(), (Vector2{30.0f, 0.0f}));
  // The swing is 10 around 30, so x stays between 20 and 40, with 0.01 for rounding.
  EXPECT_LE(std::abs(At().x - 30.0f), 10.0f + 0.01f);  // 5 % of the width each way
  Step(20);
  EXPECT_EQ(At(), (Vector2{30.0f, 0.0f}));
  EXPECT_EQ(heard, (Strings{"start", "complete"}));
  EXPECT_FALSE(shake->IsShaking());
}

// With no loops only the closing move is left, which takes half of loop_duration: 0.1 s or 6
// frames. After 3 frames it is still running and after 7 it has completed, without the object
// having left its place.
TEST_F(ShakeTest, AShakeWithoutLoopsOnlyMovesBack) {
  shake->loops = 0;
  shake->loop_duration = 0.2f;
  shake->Play();
  Step(3);
  EXPECT_EQ(At(), (Vector2{30.0f, 0.0f}));
  EXPECT_TRUE(shake->IsShaking());
  Step(4);  // half of the loop duration
  EXPECT_EQ(heard, (Strings{"start", "complete"}));
}

TEST_F(ShakeTest, PlayingAgainStopsTheRunningShakeFirst) {
  shake->Play();
  Step(1);
  // The running shake has to be ended and put back before the new one notes where the object
  // stands. Otherwise the new one would take a displaced position as its home and the final check
  // for 30 would fail.
  shake->Play();
  EXPECT_EQ(heard, (Strings{"start", "complete", "start"}));
  Step(30);
  EXPECT_EQ(At(), (Vector2{30.0f, 0.0f}));
}

// The counter names the trigger by id in endTrigger, and both sit on the view. The two listeners
// write different words, which shows that OnComplete is raised before the end trigger.
class CounterTest : public AnimationHelperTest {
 public:
  CounterTest() {
    label = view->AddComponent<platform::Text>();
    counter = view->AddComponent<CounterUIFixedDuration>();
    counter->duration = 1.0f;
    counter->startValue = 0;
    counter->endValue = 50;
    counter->defaultValue = "...";
    counter->endTrigger = "Counted";
    counter->OnComplete.AddListener([this] { heard.push_back("complete"); });
    auto* trigger = view->AddComponent<TriggerCustom>();
    trigger->ID = "Counted";
    trigger->CustomEvent.AddListener([this] { heard.push_back("end trigger"); });
    Step();
  }
  platform::Text* label = nullptr;
  CounterUIFixedDuration* counter = nullptr;
  Strings heard;
};

TEST_F(CounterTest, ACountShowsEveryValueAndStoppingShowsTheEnd) {
  EXPECT_EQ(label->GetText(), "...");
  counter->StartCount();
  // Half of the one-second count, so the value must lie strictly between the start and the end.
  Step(30);
  EXPECT_GT(counter->value(), 0);
  EXPECT_LT(counter->value(), 50);
  // Stopping does not freeze the count where it is: the label jumps to the end value and both
  // notifications are raised.
  counter->StopCount();
  EXPECT_EQ(label->GetText(), "+50");
  EXPECT_EQ(heard, (Strings{"complete", "end trigger"}));
  counter->StartCount();
  counter->StartCount();  // finishes the running count first
  // Two entries come from StopCount and two from the second StartCount finishing the first. The
  // count now running has added none yet.
  EXPECT_EQ(heard.size(), 4u);
}

// The sections stand for positive, negative and zero in that order. With a single section a
// negative number gets its minus sign by itself, and one # takes all the digits, so 1234 with x#
// gives x1234.
TEST(CounterFormatTest, TheSectionsOfTheNumberFormat) {
  EXPECT_EQ(CounterUIFixedDuration::FormatNumber(5, "+#;-#;0"), "+5");
  EXPECT_EQ(CounterUIFixedDuration::FormatNumber(-3, "+#;-#;0"), "-3");
  EXPECT_EQ(CounterUIFixedDuration::FormatNumber(0, "+#;-#;0"), "0");
  EXPECT_EQ(CounterUIFixedDuration::FormatNumber(-12, "#"), "-12");
  EXPECT_EQ(CounterUIFixedDuration::FormatNumber(1234, "x#"), "x1234");
}

TEST_F(AnimationHelperTest, ACounterNeedsALabel) {
  auto* counter = view->AddComponent<CounterUIFixedDuration>();
  try {
    counter->Init();
    // Reached only if Init returns normally. Without it a missing exception would pass unnoticed.
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "GOView needs a Text component for CounterUI");
  }
}

}  // namespace
}  // namespace Quenfold
