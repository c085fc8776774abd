// Per-item costs of the engine's structures at 1k, 10k and 100k items, which must stay flat:
//  - tweens killed one by one by their target, among as many live ones; beside the same tweens
//    killed through their handles, which need no lookup;
//  - siblings detached from their parent one by one, first to last; beside as many only
//    children moved in the same way, which have no siblings to be found among;
//  - every other one of the components that have an Update switched off, a frame, switched on
//    again in their places, a frame; beside the same two frames with nothing switched.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/log_sink.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

namespace {

std::size_t Count(const benchmark::State& state) { return static_cast<std::size_t>(state.range(0)); }

// One float tween on each target: the targets are the elements of `values`.
std::vector<platform::Tween> MakeTweens(std::vector<float>& values) {
  std::vector<platform::Tween> tweens;
  tweens.reserve(values.size());
  for (float& v : values) {
    tweens.push_back(platform::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f).SetTarget(&v));
  }
  return tweens;
}

void BM_KillTweensByTarget(benchmark::State& state) {
  platform::LogSink::Capture quiet;
  platform::Engine engine;
  std::vector<float> values(Count(state));
  for (auto _ : state) {
    state.PauseTiming();
    MakeTweens(values);
    engine.Tick(1.0f / 60.0f);  // started, as the game's are when it kills them
    state.ResumeTiming();
    for (float& v : values) benchmark::DoNotOptimize(platform::KillTarget(&v));
    state.PauseTiming();
    engine.Tick(1.0f / 60.0f);  // lets the system take the killed ones back
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_KillTweensByTarget)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ReferenceKillTweensByHandle(benchmark::State& state) {
  platform::LogSink::Capture quiet;
  platform::Engine engine;
  std::vector<float> values(Count(state));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<platform::Tween> tweens = MakeTweens(values);
    engine.Tick(1.0f / 60.0f);
    state.ResumeTiming();
    for (platform::Tween& t : tweens) t.Kill();
    state.PauseTiming();
    engine.Tick(1.0f / 60.0f);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_ReferenceKillTweensByHandle)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Moves each object under `to`, in order: each leaves its old parent first.
void MoveAll(const std::vector<platform::SceneObject*>& objects, platform::SceneObject* to) {
  for (platform::SceneObject* o : objects) o->SetParent(to);
}

void BM_DetachSiblingsOneByOne(benchmark::State& state) {
  platform::LogSink::Capture quiet;
  platform::Engine engine;
  auto* from = platform::SceneObject::Create("from");
  auto* to = platform::SceneObject::Create("to");
  std::vector<platform::SceneObject*> objects;
  for (std::size_t i = 0; i < Count(state); ++i) objects.push_back(platform::SceneObject::Create("child", from));
  for (auto _ : state) {
    MoveAll(objects, to);
    // And back, so every iteration starts from one parent of them all.
    state.PauseTiming();
    MoveAll(objects, from);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(objects.size()));
}
BENCHMARK(BM_DetachSiblingsOneByOne)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ReferenceMoveOnlyChildren(benchmark::State& state) {
  platform::LogSink::Capture quiet;
  platform::Engine engine;
  std::vector<platform::SceneObject*> froms, tos, objects;
  for (std::size_t i = 0; i < Count(state); ++i) {
    froms.push_back(platform::SceneObject::Create("from"));
    tos.push_back(platform::SceneObject::Create("to"));
    objects.push_back(platform::SceneObject::Create("child", froms.back()));
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < objects.size(); ++i) objects[i]->SetParent(tos[i]);
    state.PauseTiming();
    for (std::size_t i = 0; i < objects.size(); ++i) objects[i]->SetParent(froms[i]);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(objects.size()));
}
BENCHMARK(BM_ReferenceMoveOnlyChildren)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

class Counter : public platform::Component {
 public:
  long updates = 0;

 protected:
  void Update() override { ++updates; }
};

std::vector<Counter*> MakeCounters(std::size_t count) {
  std::vector<Counter*> counters;
  for (std::size_t i = 0; i < count; ++i) {
    counters.push_back(platform::SceneObject::Create("counter")->AddComponent<Counter>());
  }
  return counters;
}

void BM_SwitchUpdatersOffAndOn(benchmark::State& state) {
  platform::LogSink::Capture quiet;
  platform::Engine engine;
  std::vector<Counter*> counters = MakeCounters(Count(state));
  engine.Tick(1.0f / 60.0f);
  for (auto _ : state) {
    for (std::size_t i = 0; i < counters.size(); i += 2) counters[i]->SetEnabled(false);
    engine.Tick(1.0f / 60.0f);
    for (std::size_t i = 0; i < counters.size(); i += 2) counters[i]->SetEnabled(true);
    engine.Tick(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(counters.size()));
}
BENCHMARK(BM_SwitchUpdatersOffAndOn)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ReferenceFramesOfUpdaters(benchmark::State& state) {
  platform::LogSink::Capture quiet;
  platform::Engine engine;
  std::vector<Counter*> counters = MakeCounters(Count(state));
  engine.Tick(1.0f / 60.0f);
  for (auto _ : state) {
    engine.Tick(1.0f / 60.0f);
    engine.Tick(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(counters.size()));
}
BENCHMARK(BM_ReferenceFramesOfUpdaters)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
