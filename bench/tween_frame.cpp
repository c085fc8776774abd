// One engine frame with 300 running tweens: moves, scales and values on scene objects, looping
// for ever so the count stays put. Also counts heap allocations per frame, which must be zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/engine.h"
#include "platform/scene_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counting replacements of the global allocation functions. GCC cannot tell that the malloc and
// free pair up through them once they are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void MakeScene(std::vector<float>& values, int& ticks) {
  using platform::LoopType;
  platform::SceneObject* layer = platform::SceneObject::Create("layer");
  for (int i = 0; i < 100; ++i) {
    platform::SceneObject* card = platform::SceneObject::Create("card", layer);
    platform::Transform& t = card->GetTransform();
    platform::LocalMoveXY(t, platform::Vector2{100.0f + i, 50.0f}, 0.5f + 0.01f * i)
        .SetLoops(-1, LoopType::Yoyo);
    platform::ScaleTo(t, 1.25f, 0.3f).SetLoops(-1, LoopType::Yoyo).SetEase(platform::Ease::Linear);
  }
  values.assign(50, 0.0f);
  for (float& v : values)
    platform::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.75f).SetLoops(-1, LoopType::Restart);
  for (int i = 0; i < 25; ++i) {
    platform::Sequence seq = platform::CreateSequence();
    seq.Append(platform::To([&v = values[i]] { return v; }, [&v = values[i]](float x) { v = x; }, 2.0f, 0.2f))
        .AppendCallback([&ticks] { ++ticks; })
        .SetLoops(-1);
    platform::DelayedCall(0.25f, [&ticks] { ++ticks; }).SetLoops(-1);
  }
}

void BM_EngineFrameWith300Tweens(benchmark::State& state) {
  platform::Engine engine;
  std::vector<float> values;
  int ticks = 0;
  MakeScene(values, ticks);
  for (int i = 0; i < 120; ++i) engine.Tick(kFrame);  // past every first start
  const long before = g_allocations.load();
  long frames = 0;
  for (auto _ : state) {
    engine.Tick(kFrame);
    ++frames;
  }
  state.counters["tweens"] = engine.Tweens().ActiveCount();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames));
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_EngineFrameWith300Tweens)->Unit(benchmark::kMicrosecond);

void BM_TweenUpdateOnly(benchmark::State& state) {
  platform::Engine engine;
  std::vector<float> values;
  int ticks = 0;
  MakeScene(values, ticks);
  platform::TweenSystem& tweens = engine.Tweens();
  for (int i = 0; i < 120; ++i) tweens.Update(kFrame, kFrame);
  const long before = g_allocations.load();
  long frames = 0;
  for (auto _ : state) {
    tweens.Update(kFrame, kFrame);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames));
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_TweenUpdateOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
