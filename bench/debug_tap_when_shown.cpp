// The command line's "UI/Tap when shown=PATH" through 10, 100 and 1,000 rounds: the command runs
// again at each round start, the round brings its button up among 2,000 other objects, and it
// stays up until it has been pressed. Microseconds per round, which must stay flat: a path is
// watched once, and a frame whose tree did not change looks for it without a walk.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/bus/event_bus.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/log_sink.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/debug_tap_when_shown.h"

namespace {

using platform::SceneObject;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kGroups = 40;
constexpr int kPerGroup = 50;

void BM_TapWhenShownRounds(benchmark::State& state) {
  const int rounds = static_cast<int>(state.range(0));
  platform::LogSink::Capture quiet;
  for (auto _ : state) {
    state.PauseTiming();
    Quenfold::EventBus::ResetForTests();
    auto engine = std::make_unique<platform::Engine>();
    auto events = std::make_unique<platform::EventSystem>();
    SceneObject* canvas = platform::CreateUiObject("Canvas");
    for (int g = 0; g < kGroups; ++g) {
      SceneObject* group = platform::CreateUiObject("Group" + std::to_string(g), canvas);
      for (int i = 0; i < kPerGroup; ++i) platform::CreateUiObject("Item" + std::to_string(i), group);
    }
    auto* tapper = SceneObject::Create("Tapper")->AddComponent<Quenfold::DebugTapWhenShown>();
    engine->Tick(kFrame);
    state.ResumeTiming();

    for (int round = 0; round < rounds; ++round) {
      tapper->Watch("Panel/play");
      SceneObject* panel = platform::CreateUiObject("Panel", canvas);
      platform::CreateUiObject("play", panel);
      for (int frame = 0; frame < Quenfold::DebugTapWhenShown::kSettleFrames + 3; ++frame) engine->Tick(kFrame);
      SceneObject::Destroy(panel);
    }

    state.PauseTiming();
    events.reset();
    engine.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * rounds);
  state.counters["per round"] = benchmark::Counter(static_cast<double>(rounds),
                                                  benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TapWhenShownRounds)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
