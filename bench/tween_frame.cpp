// One engine frame with 300 running tweens: moves, scales and values on scene objects, looping
// for ever so the count stays put. Also counts heap allocations per frame, which must be zero.
#include <benchmark/benchmark.h>

#include <vector>

#include "allocations_per_frame.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

namespace {

// One step of a 60 Hz frame, about 16.7 ms.
constexpr float kFrame = 1.0f / 60.0f;

// Starts 300 root tweens: 100 cards with a move and a scale each (200), 50 value loops, then 25
// sequences and 25 delayed calls. The setters hold references into `values` and `ticks`, so the
// caller must keep both alive and must not resize `values` while frames run.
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
  // Sized before a reference to an element is taken; growing the vector later could move the
  // floats and leave the lambdas dangling.
  values.assign(50, 0.0f);
  for (float& v : values)
    platform::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.75f).SetLoops(-1, LoopType::Restart);
  for (int i = 0; i < 25; ++i) {
    platform::Sequence seq = platform::CreateSequence();
    // The init capture binds the element itself, so the lambda depends on neither `i` nor the
    // vector object.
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
  RunFramesCountingAllocations(state, [&] { engine.Tick(kFrame); });
  state.counters["tweens"] = engine.Tweens().ActiveCount();
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_EngineFrameWith300Tweens)->Unit(benchmark::kMicrosecond);

void BM_TweenUpdateOnly(benchmark::State& state) {
  platform::Engine engine;
  std::vector<float> values;
  int ticks = 0;
  MakeScene(values, ticks);
  platform::TweenSystem& tweens = engine.Tweens();
  // Leaves out the rest of Engine::Tick, so the gap to the benchmark above is the cost of the
  // frame's other work.
  RunFramesCountingAllocations(state, [&] { tweens.Update(kFrame, kFrame); });
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_TweenUpdateOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
