/*
 * Dispatches one event to an object with 24 handlers mixed with components that don't handle it,
 * and compares the returned count and the order heard. A second dispatch destroys the object from
 * inside a handler.
 */
#include "platform/input/execute_events.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

namespace {

using platform::SceneObject;

class IRingHandler {
 public:
  virtual ~IRingHandler() = default;
  virtual void OnRing() = 0;
};

class Bell : public platform::Component, public IRingHandler {
 public:
  void OnRing() override {
    // Recorded before the callback, so a bell that destroys its object still counts as having
    // heard.
    heard->push_back(number);
    if (onRing) onRing();
  }
  int number = 0;
  std::vector<int>* heard = nullptr;
  std::function<void()> onRing;
};

class Silent : public platform::Component {};

using ExecuteEventsTest = EngineTest;

// However many handlers an object carries, each hears the event, in component order; one whose
// object went during the dispatch is skipped.
TEST_F(ExecuteEventsTest, EveryHandlerOfAnObjectHearsTheEventHoweverMany) {
  constexpr int kBells = 24;
  SceneObject* object = SceneObject::Create("belfry");
  std::vector<int> heard;
  std::vector<Bell*> bells;
  for (int i = 1; i <= kBells; ++i) {
    if (i % 5 == 0) object->AddComponent<Silent>();
    Bell* bell = object->AddComponent<Bell>();
    bell->number = i;
    bell->heard = &heard;
    bells.push_back(bell);
  }
  // This is bell number 3; a disabled handler is passed over, hence kBells - 1 below.
  bells[2]->SetEnabled(false);
  Step();

  auto ring = [&] { return platform::ExecuteEvents::Execute<IRingHandler>(object, [](IRingHandler& h) { h.OnRing(); }); };
  std::vector<int> expected;
  for (int i = 1; i <= kBells; ++i) {
    if (i != 3) expected.push_back(i);
  }
  EXPECT_EQ(ring(), kBells - 1);
  EXPECT_EQ(heard, expected);

  heard.clear();
  // Index 19 is bell number 20. Without bell 3, the bells up to it make 19, and 21 to 24 must stay
  // silent.
  bells[19]->onRing = [object] { SceneObject::DestroyImmediate(object); };
  EXPECT_EQ(ring(), 19);
  EXPECT_EQ(heard, std::vector<int>(expected.begin(), expected.begin() + 19));
}

}  // namespace
