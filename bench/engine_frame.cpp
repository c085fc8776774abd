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

}  // namespace
