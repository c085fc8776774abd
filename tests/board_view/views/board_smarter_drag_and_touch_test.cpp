/*
 * Feeds pointer gestures to a SmarterDragAndTouch and compares the order of its callbacks with the
 * one expected. Run plays a gesture as a list of steps, lets frames pass before a step that waits,
 * and returns what RecordingInput wrote down. It empties only that record: whether a drag is open
 * stays in the component from one Run to the next, so a gesture without an end affects the one
 * after it.
 */
#include "board_view/views/board_smarter_drag_and_touch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

namespace Quenfold {
namespace {

// Writes down what the classifier made of the gestures.
class RecordingInput : public BoardV2::SmarterDragAndTouch {
 public:
  std::vector<std::string> calls;

 protected:
  void AtTouch(platform::PointerEventData&) override { calls.push_back("touch"); }
  void AtBeginDrag(platform::PointerEventData&) override { calls.push_back("begin"); }
  void AtDrag(platform::PointerEventData&) override { calls.push_back("drag"); }
  void AtEndDrag(platform::PointerEventData&) override { calls.push_back("end"); }
};

class BoardSmarterDragAndTouchTest : public EngineTest {
 protected:
  BoardSmarterDragAndTouchTest() { input = platform::SceneObject::Create("card")->AddComponent<RecordingInput>(); }

  // One gesture step: "down", "begin", "move X Y" (after `wait` seconds), "end", "click".
  struct Event {
    const char* what;
    float x = 0.0f;
    float y = 0.0f;
    float wait = 0.0f;
  };
  std::vector<std::string> Run(const std::vector<Event>& gesture) {
    input->calls.clear();
    for (const Event& e : gesture) {
      // Frames are stepped until their summed length reaches the wait. The small margin keeps
      // rounding from adding a frame when the sum stops a hair short of, say, 0.1.
      for (float waited = 0.0f; waited + 1e-4f < e.wait; waited += kFrame) Step();
      platform::PointerEventData data;
      // A move is given as the distance since the last one, so 10 and then 5 means 15 units in
      // all.
      data.delta = {e.x, e.y};
      const std::string what = e.what;
      if (what == "down") input->OnPointerDown(data);
      if (what == "begin") input->OnBeginDrag(data);
      if (what == "move") input->OnDrag(data);
      if (what == "end") input->OnEndDrag(data);
      if (what == "click") input->OnPointerClick(data);
    }
    return input->calls;
  }

  RecordingInput* input = nullptr;
};

TEST_F(BoardSmarterDragAndTouchTest, TellsTapsFromDrags) {
  using Calls = std::vector<std::string>;
  struct Case {
    const char* name;
    std::vector<Event> gesture;
    Calls expected;
  };
  // The cases share one component, so each gesture has to close what it opens. The move that
  // starts a drag reports begin and drag together: 40 units and then 5 give one begin and two
  // drags. A move before that reports nothing, as with the first 10 units of the slow drag.
  const std::vector<Case> cases = {
      {"a press and release is a tap", {{"down"}, {"click"}}, {"touch"}},
      {"a short quick drag is a tap", {{"down"}, {"begin"}, {"move", 20, 0, 0.1f}, {"end"}}, {"touch"}},
      {"a short drag reported twice is one tap",
       {{"down"}, {"begin"}, {"move", 20, 0}, {"end"}, {"click"}},
       {"touch"}},
      {"a click before the end of a short drag is one tap",
       {{"down"}, {"begin"}, {"move", 10, 0}, {"click"}, {"end"}},
       {"touch"}},
      {"40 units down starts the drag at once",
       {{"down"}, {"begin"}, {"move", 0, -40}, {"move", 0, -5}, {"end"}},
       {"begin", "drag", "drag", "end"}},
      {"a slow drag starts on its first move after the wait",
       {{"down"}, {"begin"}, {"move", 10, 0}, {"move", 5, 0, 0.25f}, {"end"}},
       {"begin", "drag", "end"}},
      {"35 units on one axis is enough", {{"down"}, {"begin"}, {"move", 0, 35}, {"end"}}, {"begin", "drag", "end"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.gesture), c.expected) << c.name;
}

TEST_F(BoardSmarterDragAndTouchTest, ADragWhoseEndNeverCameEndsAtTheNextBegin) {
  Run({{"down"}, {"begin"}, {"move", 50, 0}});
  EXPECT_TRUE(input->isInDrag());
  // The stale drag ends, and the new one goes on as a drag without a second begin.
  EXPECT_EQ(Run({{"down"}, {"begin"}, {"move", 50, 0}, {"end"}}), (std::vector<std::string>{"end", "drag", "end"}));
  EXPECT_FALSE(input->isInDrag());
}

TEST_F(BoardSmarterDragAndTouchTest, PausingTheAppEndsADrag) {
  Run({{"down"}, {"begin"}, {"move", 50, 0}});
  // Run has left begin and drag in the record; without this the comparison with a lone end would
  // fail.
  input->calls.clear();
  input->OnApplicationPause(true);
  EXPECT_EQ(input->calls, (std::vector<std::string>{"end"}));
  EXPECT_FALSE(input->isInDrag());
}

}  // namespace
}  // namespace Quenfold
