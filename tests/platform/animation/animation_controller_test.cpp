/*
 * Checks an animation state machine in which triggers and finished states lead to the next state
 * and events fire at set times within a state. The fixture builds a small graph and logs each
 * state entered and each event with its frame number; the tests advance with Frames and compare
 * the log. A frame is 1/60 s, so the numbers after the @ follow from the times given to the states
 * and events.
 */
#include "platform/animation/animation_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

namespace {

using platform::AnimationController;
using platform::AnimatorParameterType;

class AnimationControllerTest : public EngineTest {
 protected:
  AnimationControllerTest() {
    animator = platform::SceneObject::Create("Modal")->AddComponent<AnimationController>();
    animator->AddParameter("OPEN", AnimatorParameterType::Trigger);
    animator->AddParameter("CLOSE", AnimatorParameterType::Trigger);
    animator->AddParameter("visible", AnimatorParameterType::Bool);
    // Idle is added first, and it is the state the tests find after one frame without having
    // called Play.
    animator->AddState("Idle", 1.0f, true);
    animator->AddState("Open", 0.5f);
    animator->AddState("Shown");
    animator->AddState("Closed");
    animator->AddTransition("Idle", "Open", "OPEN");
    animator->AddTransition("", "Closed", "CLOSE");
    // Needs no trigger: it is taken when Open has run its 0.5 s.
    animator->AddExitTransition("Open", "Shown");
    animator->AddEvent("Open", 0.25f, Log("open half"));
    animator->AddEvent("Open", 0.5f, Log("open end"));
    animator->AddEvent("Idle", 0.0f, Log("idle loop"));
    animator->OnStateEntered([this](const std::string& state) { log.push_back("enter " + state); });
  }

  // Builds an event callback. The text is copied into it, but the frame is read when the event
  // fires, not when the callback is made.
  std::function<void()> Log(std::string what) {
    return [this, what] { log.push_back(what + " @" + std::to_string(frame)); };
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Counted before the step, so that an event fired within it carries the number of its own
      // frame, starting at 1.
      ++frame;
      Step();
    }
  }

  AnimationController* animator = nullptr;
  std::vector<std::string> log;
  int frame = 0;
};

TEST_F(AnimationControllerTest, TriggersMoveBetweenStatesAndEventsFireOnTime) {
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Idle"));
  animator->SetTrigger("OPEN");
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Open"));
  EXPECT_FALSE(animator->IsTriggerSet("OPEN"));  // taken by the transition
  // Open is entered in frame 2, and that frame already counts towards its time. The event at 0.25
  // s, 15 frames, thus falls in frame 16 and the one at 0.5 s, 30 frames, in frame 31.
  Frames(30);
  EXPECT_TRUE(animator->IsInState("Shown"));
  const std::vector<std::string> expected = {"enter Idle", "idle loop @1", "enter Open", "open half @16",
                                             "open end @31", "enter Shown"};
  EXPECT_EQ(log, expected);

  // From any state.
  animator->SetTrigger("CLOSE");
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Closed"));
}

TEST_F(AnimationControllerTest, LoopingStatesReplayTheirEvents) {
  // 2.5 s of a 1 s loop; each pass's event at 0 falls in the frame that reaches the wrap.
  Frames(150);
  EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "idle loop @1", "idle loop @60", "idle loop @120"}));
  EXPECT_NEAR(animator->StateTime(), 0.5f, 1e-3f);
}

TEST_F(AnimationControllerTest, UnmatchedTriggersWaitUntilResetAndPlaybackCanStop) {
  Frames(1);
  animator->Play("Shown");
  animator->SetTrigger("OPEN");  // no transition from Shown
  Frames(5);
  EXPECT_TRUE(animator->IsInState("Shown"));
  EXPECT_TRUE(animator->IsTriggerSet("OPEN"));
  animator->ResetTrigger("OPEN");
  EXPECT_FALSE(animator->IsTriggerSet("OPEN"));

  animator->Play("Idle");
  animator->StopPlayback();
  // Idle does have a transition on this trigger, so staying there shows that playback has stopped.
  animator->SetTrigger("OPEN");
  Frames(10);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_EQ(animator->StateTime(), 0.0f);
}

// A controller with nothing left to play leaves the frame's updates; what it is told brings it back.
TEST_F(AnimationControllerTest, AControllerAtRestWakesForPlayAndForNewStates) {
  Frames(1);
  animator->Play("Shown");
  Frames(5);
  log.clear();
  animator->Play("Open");
  // Six frames have gone by, so the first frame of Open is 7: its 15th is 21 and its 30th is 36.
  Frames(31);
  EXPECT_EQ(log, (std::vector<std::string>{"enter Open", "open half @21", "open end @36", "enter Shown"}));

  log.clear();
  animator->AddState("Fading", 0.25f);
  // Shown had no way out until now, so the controller was at rest in it.
  animator->AddExitTransition("Shown", "Fading");
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Fading")) << "a new way out of the finished state is taken";
}

TEST_F(AnimationControllerTest, ParametersAreTyped) {
  EXPECT_TRUE(animator->HasParameter("OPEN", AnimatorParameterType::Trigger));
  EXPECT_FALSE(animator->HasParameter("OPEN", AnimatorParameterType::Bool));
  EXPECT_FALSE(animator->HasParameter("MISSING", AnimatorParameterType::Trigger));
  animator->SetBool("visible", true);
  EXPECT_TRUE(animator->GetBool("visible"));
  animator->SetTrigger("visible");  // not a trigger: ignored
  animator->SetTrigger("MISSING");
  EXPECT_FALSE(animator->IsTriggerSet("visible"));
}

}  // namespace
