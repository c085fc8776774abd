#include <benchmark/benchmark.h>

#include "platform/frame/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/log_sink.h"

namespace {

class Busy : public platform::Component {
 public:
  int frames = 0;

 protected:
  void Update() override { ++frames; }
  void LateUpdate() override { benchmark::DoNotOptimize(frames); }
};

platform::Routine EveryFrame() {
  for (;;) co_await platform::NextFrame();
}

// One frame of a scene with `objects` updating components, one routine per ten of them.
void BM_EngineTick(benchmark::State& state) {
  platform::LogSink::Capture quiet;
  platform::Engine engine;
  const auto objects = static_cast<int>(state.range(0));
  for (int i = 0; i < objects; ++i) {
    auto* busy = platform::SceneObject::Create("object")->AddComponent<Busy>();
    if (i % 10 == 0) busy->StartRoutine(EveryFrame());
  }
  engine.Tick(1.0f / 60.0f);
  for (auto _ : state) engine.Tick(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_EngineTick)->Arg(0)->Arg(100)->Arg(1000);

class Idle : public platform::Component {};

// Destroying `count` objects of four components each, siblings under one parent, in a scene that
// holds as many other objects: the cost per object must not grow with the scene or the batch.
void BM_DestroyObjects(benchmark::State& state) {
  platform::LogSink::Capture quiet;
  platform::Engine engine;
  const auto count = static_cast<int>(state.range(0));
  auto populate = [](platform::SceneObject* parent, int n) {
    for (int i = 0; i < n; ++i) {
      auto* o = platform::SceneObject::Create("object", parent);
      for (int c = 0; c < 4; ++c) o->AddComponent<Idle>();
    }
  };
  populate(platform::SceneObject::Create("others"), count);
  engine.Tick(1.0f / 60.0f);
  for (auto _ : state) {
    state.PauseTiming();
    auto* parent = platform::SceneObject::Create("batch");
    populate(parent, count);
    engine.Tick(1.0f / 60.0f);
    state.ResumeTiming();
    for (const auto& child : parent->Children()) platform::SceneObject::Destroy(child.get());
    engine.Tick(1.0f / 60.0f);
    state.PauseTiming();
    platform::SceneObject::DestroyImmediate(parent);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DestroyObjects)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
