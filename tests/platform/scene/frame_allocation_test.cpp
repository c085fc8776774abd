#include <gtest/gtest.h>

#include <vector>

#include "platform/animation/transform_tweens.h"
#include "platform/frame/routine.h"
#include "platform/input/execute_events.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_system.h"
#include "support/allocation_counter.h"
#include "support/engine_fixture.h"

#if QF_COUNTS_ALLOCATIONS

namespace {

class Busy : public platform::Component {
 public:
  int frames = 0;

 protected:
  void Update() override { ++frames; }
  void LateUpdate() override { --frames; }
};

platform::Routine EveryFrame(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await platform::NextFrame();
  }
}

platform::Routine Periodic(int* ticks) {
  for (;;) {
    co_await platform::Seconds(0.1f);
    co_await platform::SecondsRealtime(0.05f);
    ++*ticks;
  }
}

using FrameAllocationTest = EngineTest;

TEST_F(FrameAllocationTest, SteadyFramesDoNotTouchTheHeap) {
  int ticks = 0;
  int draws = 0;
  for (int i = 0; i < 200; ++i) {
    auto* object = platform::SceneObject::Create("object");
    auto* busy = object->AddComponent<Busy>();
    if (i % 10 == 0) busy->StartRoutine(EveryFrame(&ticks));
    if (i % 20 == 0) busy->StartRoutine(Periodic(&ticks));
  }
  engine().AddDrawHook([&] { ++draws; });
  Step(5);  // starts run and the frame's lists reach their size

  const auto before = AllocationCounter::OnThisThread();
  Step(120);
  EXPECT_EQ(AllocationCounter::OnThisThread() - before, 0);
  EXPECT_GT(ticks, 0);
  EXPECT_EQ(draws, 125);
}

class ITapHandler {
 public:
  virtual ~ITapHandler() = default;
  virtual void OnTap() = 0;
};

class Tapped : public platform::Component, public ITapHandler {
 public:
  void OnTap() override { ++taps; }
  int taps = 0;
};

// A tap is delivered to the object's handlers every frame a finger is down: no heap for the usual few.
TEST_F(FrameAllocationTest, AnEventToAnObjectsHandlersDoesNotTouchTheHeap) {
  auto* object = platform::SceneObject::Create("button");
  for (int i = 0; i < 6; ++i) object->AddComponent<Tapped>();
  Step();
  const auto before = AllocationCounter::OnThisThread();
  const int called = platform::ExecuteEvents::Execute<ITapHandler>(object, [](ITapHandler& h) { h.OnTap(); });
  EXPECT_EQ(AllocationCounter::OnThisThread() - before, 0);
  EXPECT_EQ(called, 6);
}

// Each round brings new objects (a new screen's cards and numbers), whose first tweens put them
// in the tweens' index by target: once as many have been tweened at once, new ones take no heap.
TEST_F(FrameAllocationTest, TheFirstTweensOfNewObjectsDoNotTouchTheHeap) {
  engine().Tweens().Reserve(64);
  auto made = [](const char* name) {
    std::vector<platform::SceneObject*> objects;
    for (int i = 0; i < 10; ++i) objects.push_back(platform::SceneObject::Create(name));
    return objects;
  };
  const std::vector<platform::SceneObject*> earlier = made("Earlier");
  const std::vector<platform::SceneObject*> later = made("Later");
  // Watched already, as the game's pooled and kept objects are: a first watch makes its record.
  const std::vector<platform::Handle<platform::SceneObject>> watched(later.begin(), later.end());
  for (platform::SceneObject* object : earlier) platform::LocalMoveY(object->GetTransform(), 5.0f, 0.1f);
  Step(30);
  const auto before = AllocationCounter::OnThisThread();
  for (platform::SceneObject* object : later) platform::LocalMoveY(object->GetTransform(), 5.0f, 0.1f);
  Step(30);
  EXPECT_EQ(AllocationCounter::OnThisThread() - before, 0);
  EXPECT_FLOAT_EQ(later.back()->GetTransform().LocalPosition().y, 5.0f);
}

}  // namespace

#endif
