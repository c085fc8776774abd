// The debug menu when 2,000 commands arrive in one frame (40 sections of 50, as the game's parts
// register theirs at start), then the frame's one redraw of the shown menu, and the redraw of a
// 50-command section opened from it. Microseconds per registration (the tree's ordered insert),
// milliseconds and heap allocations per redraw (the buttons come from the menu's pool).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "debug/menu/debug_menu_functionality.h"
#include "debug/menu/debug_overlay.h"
#include "platform/scene/engine.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/system/log_sink.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/allocation_counter.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSections = 40;
constexpr int kPerSection = 50;

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_DebugMenuRegistrationsAndRedraw(benchmark::State& state) {
  platform::LogSink::Capture quiet;
  double registerMs = 0.0, rootRedrawMs = 0.0, sectionRedrawMs = 0.0;
  std::int64_t rootAllocs = 0, sectionAllocs = 0;
  for (auto _ : state) {
    Quenfold::EventBus::ResetForTests();
    platform::ObjectPool::ResetForTests();
    auto engine = std::make_unique<platform::Engine>();
    platform::SceneObject* overlay = Quenfold::Debug::DebugOverlay::Build();
    platform::SceneObject* menuObject = overlay->Child(2);
    auto* menu = menuObject->GetComponent<Quenfold::Debug::DebugMenuFunctionality>();
    menuObject->SetActive(true);
    engine->Tick(kFrame);
    engine->Tick(kFrame);

    Quenfold::IEventBus& bus = Quenfold::EventBus::Instance();
    const Clock::time_point registering = Clock::now();
    for (int s = 0; s < kSections; ++s) {
      for (int c = 0; c < kPerSection; ++c) {
        bus.Publish(Quenfold::DebugChannel::AddDebugFunction(
            "Section " + std::to_string(s) + "/Command " + std::to_string(c), [] {}));
      }
    }
    registerMs += Millis(Clock::now() - registering);

    std::int64_t before = AllocationCounter::OnThisThread();
    Clock::time_point drawing = Clock::now();
    engine->Tick(kFrame);
    rootRedrawMs += Millis(Clock::now() - drawing);
    rootAllocs += AllocationCounter::OnThisThread() - before;

    // Into the first section: its 50 commands between two back buttons.
    for (const auto& child : menu->FunctionsPanel()->Children()) {
      auto* button = child->GetComponentInChildren<platform::Button>();
      auto* label = button != nullptr ? button->GetSceneObject()->Children().back()->GetComponent<platform::Text>() : nullptr;
      if (label != nullptr && label->GetText() == "Section 0") {
        button->Press();
        break;
      }
    }
    before = AllocationCounter::OnThisThread();
    drawing = Clock::now();
    engine->Tick(kFrame);
    sectionRedrawMs += Millis(Clock::now() - drawing);
    sectionAllocs += AllocationCounter::OnThisThread() - before;
    benchmark::DoNotOptimize(menu->RedrawCount());
    engine.reset();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["us_per_registration"] = registerMs * 1000.0 / (n * kSections * kPerSection);
  state.counters["root_redraw_ms"] = rootRedrawMs / n;
  state.counters["root_redraw_allocs"] = static_cast<double>(rootAllocs) / n;
  state.counters["section_redraw_ms"] = sectionRedrawMs / n;
  state.counters["section_redraw_allocs"] = static_cast<double>(sectionAllocs) / n;
}
BENCHMARK(BM_DebugMenuRegistrationsAndRedraw)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
