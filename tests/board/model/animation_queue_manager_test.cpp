#include "board/model/animation_queue_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/util/exceptions.h"
#include "platform/scene/engine.h"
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

}  // namespace
}  // namespace Quenfold
