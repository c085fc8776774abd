/*
 * Drives the drag-and-touch control and the swipe detector by hand and checks what they report. In
 * the first fixture the tests call the pointer handlers directly, stepping frames between them to
 * set how long a drag lasts, while a recording subclass writes the hooks that the base class calls
 * into a journal. Reading the journal empties it, so an expectation covers what came since the
 * last reading. The second fixture feeds in simulated mouse and touch input, runs detection after
 * each frame and reads the direction from a static field, which outlives a test and so is reset
 * first.
 */
#include "ui/input/smarter_drag_and_touch.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "core/bus/event_bus.h"
#include "platform/input/input.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"
#include "ui/input/swipe_manager.h"
#include "ui/input/touch_input_layer.h"

namespace Quenfold {
namespace {

// Writes down what reaches it; what it answers is set by the test.
class RecordingInput : public SmarterDragAndTouch {
 public:
  std::vector<std::string> heard;
  bool canDrag = true;
  bool canTouch = true;
  // The answer AtEndDrag() gives: true claims the end of the drag, and a quick drag is then not
  // turned into a tap.
  bool takesEnd = false;

 protected:
  bool CanDrag() override { return canDrag; }
  bool CanTouch() override { return canTouch; }
  void AtTouch(QFPointerEventData&) override { heard.push_back("touch"); }
  void AtTouchDiscarded(QFPointerEventData&) override { heard.push_back("discarded"); }
  void AtBeginDrag(QFPointerEventData&) override { heard.push_back("begin"); }
  void AtDrag(QFPointerEventData&) override { heard.push_back("drag"); }
  bool AtEndDrag(QFPointerEventData&, bool isShortSwipe) override {
    heard.push_back(isShortSwipe ? "end short" : "end");
    return takesEnd;
  }
};

class UiSmarterDragAndTouchTest : public EngineTest {
 protected:
  UiSmarterDragAndTouchTest() {
    EventBus::ResetForTests();
    QFBehaviour::ResetForTests();
    input = platform::SceneObject::Create("Control")->AddComponent<RecordingInput>();
    Step();
  }
  std::vector<std::string> Heard() { return std::exchange(input->heard, {}); }
  // Counts 60 frames to the second. The added half rounds to the nearest frame, so a product just
  // under a whole number does not lose one: 0.05 s gives 3 frames, 0.3 s gives 18.
  void Wait(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  void Begin() { input->OnBeginDrag(pointer); }
  void Move() { input->OnDrag(pointer); }
  void End() { input->OnEndDrag(pointer); }
  void Click() { input->OnPointerClick(pointer); }

  platform::PointerEventData pointer;
  RecordingInput* input = nullptr;
};

TEST_F(UiSmarterDragAndTouchTest, ADragEndedSoonCountsAsATapUnlessItsEndWasTaken) {
  struct Case {
    const char* name;
    float heldFor;
    bool takesEnd;
    std::vector<std::string> heard;
  };
  // The held times lie on either side of the limit for a short swipe, and each is paired with both
  // answers, because a tap needs a short drag and an end not taken.
  const Case cases[] = {
      {"quick, end not taken", 0.1f, false, {"begin", "drag", "end short", "touch"}},
      {"quick, end taken", 0.1f, true, {"begin", "drag", "end short"}},
      {"long, end not taken", 0.3f, false, {"begin", "drag", "end"}},
      {"long, end taken", 0.3f, true, {"begin", "drag", "end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input->takesEnd = c.takesEnd;
    Begin();
    Move();
    Wait(c.heldFor);
    End();
    EXPECT_EQ(Heard(), c.heard);
    EXPECT_FALSE(input->isInDrag());
    // Without this pause the next case would begin 0.1 s after a quick drag's beginning, inside
    // the 0.2 s in which a new one is ignored.
    Wait(0.5f);
  }
}

TEST_F(UiSmarterDragAndTouchTest, TapsComeByClickUnlessADragIsOpenOrTheControlRefuses) {
  Click();
  EXPECT_EQ(Heard(), std::vector<std::string>{"touch"});
  Begin();
  Click();  // a drag is open
  EXPECT_EQ(Heard(), std::vector<std::string>{"begin"});
  Wait(0.3f);
  End();
  Heard();
  input->canTouch = false;
  Click();
  EXPECT_EQ(Heard(), std::vector<std::string>{"discarded"});
  // A quick drag that the control may not take as a tap is only warned about.
  input->takesEnd = false;
  Wait(0.5f);
  Begin();
  End();
  // Neither "touch" nor "discarded" follows: on this path a refusal leaves just the log line,
  // while a refused click calls AtTouchDiscarded().
  EXPECT_EQ(Heard(), (std::vector<std::string>{"begin", "end short"}));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "Try to touch as small drag but CanTouch is false"));
}

TEST_F(UiSmarterDragAndTouchTest, ASecondBeginningSoonAfterTheFirstIsIgnoredAndItsEndStillATap) {
  Begin();
  Wait(0.05f);
  End();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"begin", "end short", "touch"}));
  Wait(0.05f);
  Begin();  // within 0.2 s of the accepted one
  EXPECT_TRUE(Heard().empty());
  EXPECT_FALSE(input->isInDrag());
  // The ignored beginning opened no drag, so no "end" is heard, yet the release still passes as a
  // tap.
  End();
  EXPECT_EQ(Heard(), std::vector<std::string>{"touch"});
}

TEST_F(UiSmarterDragAndTouchTest, ABeginningWhileADragIsOpenEndsItAndBeginsNothing) {
  Begin();
  // Takes the second beginning past the 0.2 s limit and makes the ended drag a long one, so no tap
  // follows its "end".
  Wait(0.3f);
  Begin();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"begin", "end"}));
  EXPECT_TRUE(input->isInDrag());
}

TEST_F(UiSmarterDragAndTouchTest, AControlThatCannotBeDraggedHearsNothingOfADrag) {
  input->canDrag = false;
  Begin();
  Move();
  End();
  EXPECT_TRUE(Heard().empty());
  EXPECT_FALSE(input->isInDrag());
}

TEST_F(UiSmarterDragAndTouchTest, TheTouchBlockingLayerTakesClicksAndSaysSo) {
  auto* layer = platform::SceneObject::Create("TouchInputLayer")->AddComponent<TouchInputLayer>();
  layer->OnPointerClick(pointer);
  EXPECT_TRUE(logs.Contains("TouchInputLayer: Click processed"));
}

// --- swipes ---

class SwipeTest : public EngineTest {
 protected:
  SwipeTest() {
    platform::Input::ResetForTests();
    SwipeManager::SwipeDirection = SwipeManager::Swipe::None;
  }
  ~SwipeTest() override { platform::Input::ResetForTests(); }
  // A press, then the release `by` away a frame later, each frame detected as the owner does.
  SwipeManager::Swipe Mouse(platform::Vector2 by) {
    platform::Input::SetMousePosition({500, 500});
    platform::Input::PressMouseButton(0);
    Frame();
    platform::Input::SetMousePosition({500 + by.x, 500 + by.y});
    platform::Input::ReleaseMouseButton(0);
    Frame();
    return SwipeManager::SwipeDirection;
  }
  SwipeManager::Swipe Finger(platform::Vector2 by) {
    platform::Input::BeginTouch(1, {500, 500});
    Frame();
    platform::Input::EndTouch(1, {500 + by.x, 500 + by.y});
    Frame();
    // Read in the frame of the release, so the extra frame below cannot alter the result.
    const SwipeManager::Swipe seen = SwipeManager::SwipeDirection;
    Frame();
    return seen;
  }
  void Frame() {
    Step();
    swipes.DetectSwipe();
  }

  SwipeManager swipes;
};

TEST_F(SwipeTest, OnlyLeftAndRightAreToldAndShortOnesAreNone) {
  using S = SwipeManager::Swipe;
  struct Case {
    platform::Vector2 by;
    S mouse;
    S finger;  // after a right swipe
  };
  // Angles are measured from the horizontal: (-100, 150) lies about 56 degrees from left and
  // counts, (60, 120) about 63 degrees from right and does not.
  const Case cases[] = {
      {{-100, 0}, S::Left, S::Left},     {{100, 0}, S::Right, S::Right},
      {{-100, 150}, S::Left, S::Left},   // within 60 degrees of left
      {{0, 100}, S::None, S::Right},     // up: a finger keeps the last direction
      {{0, -100}, S::None, S::Right},    // down
      {{60, 120}, S::None, S::Right},    // more up than right
      {{4, 0}, S::None, S::None},        // shorter than 5 pixels
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.by.x) + "," + std::to_string(c.by.y));
    EXPECT_EQ(Mouse(c.by), c.mouse);
    // Mouse() may have just left None here. Starting from Right lets the finger column tell a
    // direction that was kept from one that was cleared, as the 4-pixel swipe does.
    SwipeManager::SwipeDirection = S::Right;
    EXPECT_EQ(Finger(c.by), c.finger);
  }
}

}  // namespace
}  // namespace Quenfold
