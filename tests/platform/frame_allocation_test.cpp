/*
 * Replaces the global operator new and delete with malloc-backed ones that count while a
 * thread-local flag is up. The test puts 200 components, 30 routines and a draw hook through five
 * settling frames, then 120 counted ones that must allocate nothing.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>

#include "platform/component.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "support/engine_fixture.h"

// Counting replaces the global allocator, which the sanitizers need for themselves.
#if !defined(__SANITIZE_ADDRESS__)

namespace {
thread_local bool counting = false;
thread_local std::size_t allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (counting) ++allocations;
  // malloc may answer null for zero bytes, which would pass for out of memory here.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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

  counting = true;
  Step(120);
  // Lowered before the checks, as a failing one builds its message on the heap.
  counting = false;
  EXPECT_EQ(allocations, 0u);
  EXPECT_GT(ticks, 0);
  // 5 + 120 frames with one draw each, so the counted frames did real work.
  EXPECT_EQ(draws, 125);
}

}  // namespace

#endif
