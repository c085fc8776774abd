#include "board/model/animation_queue_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/util/exceptions.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

namespace Quenfold {
namespace {

class AnimationQueueManagerTest : public EngineTest {};

TEST_F(AnimationQueueManagerTest, RunsWorkOnTheNextFrameOnly) {
  int runs = 0;
  AnimationQueueManager::Instance().WaitOneFrame([&] {
    ++runs;
    // Work queued by queued work waits for a frame of its own.
    AnimationQueueManager::Instance().WaitOneFrame([&] { runs += 10; });
  });
  EXPECT_EQ(runs, 0);
  Step();
  EXPECT_EQ(runs, 1);
  Step();
  EXPECT_EQ(runs, 11);
  EXPECT_THROW(AnimationQueueManager::Instance().WaitOneFrame(nullptr), Exception);
}

// The queue's hook sleeps through frames with nothing queued; work queued at any point of a
// frame after that runs on the frame it would have run on had the hook run every frame.
TEST_F(AnimationQueueManagerTest, WorkQueuedAfterQuietFramesRunsOnItsFrame) {
  AnimationQueueManager& manager = AnimationQueueManager::Instance();
  struct Queuer : platform::Component {
    std::function<void()> work;
    void Update() override {
      if (work) std::exchange(work, nullptr)();
    }
  };
  auto* queuer = platform::SceneObject::Create("Queuer", &engine().Root())->AddComponent<Queuer>();
  std::function<void()> whileDrawing;
  engine().AddDrawHook([&] {
    if (whileDrawing) std::exchange(whileDrawing, nullptr)();
  });
  std::vector<std::int64_t> ranOn;
  auto note = [&] { ranOn.push_back(engine().GetTime().FrameCount()); };
  manager.WaitOneFrame(note);  // hooks the queue
  Step(3);
  ASSERT_EQ(ranOn.size(), 1u);
  struct Case {
    std::string name;
    bool inUpdate;  // or in a draw hook added after the queue's
    bool emptyWait;
    std::int64_t framesLater;  // the frame it runs on, counted from the frame it was queued in
  };
  const Case cases[] = {
      {"a frame's wait, queued in Update", true, false, 1},
      {"a frame's wait, queued while drawing", false, false, 1},
      {"an empty node, queued in Update", true, true, 1},
      {"an empty node, queued while drawing", false, true, 1},
  };
  platform::SceneObject* empty = platform::SceneObject::Create("Empty", &engine().Root());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ranOn.clear();
    Step(3);  // quiet frames
    std::int64_t queuedOn = 0;
    auto queue = [&] {
      queuedOn = engine().GetTime().FrameCount();
      if (c.emptyWait) {
        manager.WaitUntilTransformIsEmpty(empty, note);
      } else {
        manager.WaitOneFrame(note);
      }
    };
    (c.inUpdate ? queuer->work : whileDrawing) = queue;
    Step(4);
    ASSERT_EQ(ranOn.size(), 1u);
    EXPECT_EQ(ranOn[0] - queuedOn, c.framesLater);
  }
  EXPECT_EQ(manager.Pending(), 0u);
}

TEST_F(AnimationQueueManagerTest, AnEmptiedNodeCallsBackOneFrameLaterAndChildrenThatStayTimeOut) {
  AnimationQueueManager& manager = AnimationQueueManager::Instance();
  platform::SceneObject* empty = platform::SceneObject::Create("Empty", &engine().Root());
  platform::SceneObject* busy = platform::SceneObject::Create("Busy", &engine().Root());
  platform::SceneObject* child = platform::SceneObject::Create("Card", busy);
  platform::SceneObject* stuck = platform::SceneObject::Create("Stuck", &engine().Root());
  platform::SceneObject::Create("Card", stuck);
  int emptyDone = 0, busyDone = 0, busyTimedOut = 0, stuckDone = 0, stuckTimedOut = 0;
  manager.WaitUntilTransformIsEmpty(empty, [&] { ++emptyDone; });
  manager.WaitUntilTransformIsEmpty(busy, [&] { ++busyDone; }, 2.0f, [&] { ++busyTimedOut; });
  manager.WaitUntilTransformIsEmpty(stuck, [&] { ++stuckDone; }, 0.5f, [&] { ++stuckTimedOut; });
  Step();
  EXPECT_EQ(emptyDone, 1);
  Step(2);
  child->SetParent(&engine().Root());  // the last child leaves on the third frame
  Step();
  EXPECT_EQ(busyDone, 0);
  Step();
  EXPECT_EQ(busyDone, 1);
  // The time-out ends the wait: the time-out callback runs once and the callback never.
  Step(60);
  EXPECT_EQ(stuckTimedOut, 1);
  EXPECT_EQ(stuckDone, 0);
  EXPECT_EQ(busyTimedOut, 0);
  EXPECT_EQ(emptyDone, 1);

  // No target: at once. A target destroyed meanwhile: the callback runs.
  int gone = 0;
  manager.WaitUntilTransformIsEmpty(nullptr, [&] { ++gone; });
  EXPECT_EQ(gone, 1);
  manager.WaitUntilTransformIsEmpty(stuck, [&] { ++gone; });
  platform::SceneObject::Destroy(stuck);
  Step(2);
  EXPECT_EQ(gone, 2);
  EXPECT_THROW(manager.WaitUntilTransformIsEmpty(empty, nullptr), Exception);
  EXPECT_EQ(manager.Pending(), 0u);
}

TEST(AnimationQueueManagerEngineTest, WorkLeftByAGoneEngineRunsAndNoEngineMeansAtOnce) {
  int runs = 0;
  {
    platform::Engine first;
    AnimationQueueManager::Instance().WaitOneFrame([&] { ++runs; });
  }
  EXPECT_EQ(runs, 0);
  {
    // A new engine, perhaps at the same address: the old work is overdue and runs first.
    platform::Engine second;
    AnimationQueueManager::Instance().WaitOneFrame([&] { runs += 10; });
    EXPECT_EQ(runs, 1);
    second.Tick(1.0f / 60.0f);
    EXPECT_EQ(runs, 11);
  }
  AnimationQueueManager::Instance().WaitOneFrame([&] { runs += 100; });
  EXPECT_EQ(runs, 111);
}

// A component that asks for a frame as the scene goes, as a hint's move does when its animation is
// killed by the board's teardown.
class WaitsAsItGoes : public platform::Component {
 public:
  explicit WaitsAsItGoes(int* runs) : runs_(runs) {}
  ~WaitsAsItGoes() override { AnimationQueueManager::Instance().WaitOneFrame([runs = runs_] { ++*runs; }); }

 private:
  int* runs_;
};

TEST(AnimationQueueManagerEngineTest, WorkAskedForWhileTheSceneGoesRunsAtOnce) {
  int runs = 0;
  {
    platform::Engine engine;
    // Hooked to this engine before it goes, as in a game that played a frame.
    AnimationQueueManager::Instance().WaitOneFrame([&] { runs += 10; });
    engine.Tick(1.0f / 60.0f);
    platform::SceneObject::Create("Hint", &engine.Root())->AddComponent<WaitsAsItGoes>(&runs);
  }
  EXPECT_EQ(runs, 11);
}

}  // namespace
}  // namespace Quenfold
