// A modal with an event slot opened and closed 1,000 times: the attacher's card choice, the
// loading card, the event card's attach with its countdown line, and the detach at the close.
// Reports the time and the heap allocations of one open and close, and fails when the bus or the
// event's countdown keeps listeners of closed cards.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/smarter_countdown.h"
#include "core/time/timestamp_manager.h"
#include "events/cards/dashboard_event_modal_attacher.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/resource_loader.h"
#include "navigation/core/slot_manager.h"
#include "platform/frame/clock.h"
#include "platform/render/screen.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/log_sink.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/allocation_counter.h"
#include "support/test_module_manager.h"
#include "ui/widgets/custom_canvas_scaler.h"

namespace {

using namespace Quenfold;
using platform::SceneObject;

// Each open ticks one frame, so an iteration of 1,000 opens moves the engine about 16.7 s on, and
// three iterations about 50 s.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kOpens = 1000;
// Epoch seconds pinned for the clock and the event's window alike, so the event is running
// whatever the date of the machine.
constexpr std::int64_t kNow = 1'700'000'000;

// Stands in for the real manager with a single event held by value. GetActiveEvent returns the
// address of that member, so it is never null and stays valid only as long as this object lives.
class OneEvent : public DashboardEventsManager {
 public:
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view) override { return nullptr; }
  const DashboardEvent* GetActiveEvent() const override { return &event; }
  DashboardEvent event;
};

// Sums two bus channels and the countdown's own list, since a card can stay subscribed in either
// place. It dereferences the countdown unchecked, so call it only once the event has one; here
// that is after StartTimer.
int Listeners(const DashboardEvent& event) {
  IEventBus& bus = EventBus::Instance();
  return bus.GetNumberOfListeners<DashboardEventsChannel::EventStatusChanged>() +
         bus.GetNumberOfListeners<DashboardEventsChannel::UpdatedEventsFromServer>() +
         static_cast<int>(event.countdown->StepChanged.size());
}

void BM_OpenAndCloseAModalWithAnEventSlot(benchmark::State& state) {
  platform::LogSink::Capture quiet;  // the attach log line would measure the log
  platform::Screen::SetSize(1080, 1920);
  platform::Clock::SetForTests(kNow);
  // The bus is process-wide, so listeners left by an earlier benchmark would otherwise be in the
  // counts.
  EventBus::ResetForTests();
  {
    platform::Engine engine;
    TestModuleManager modules;
    DashboardEventsManagerQFModule module;
    modules.Add(&module);
    LocalTimestampManager timestamps(nullptr);
    auto bundle = std::make_shared<RuntimeFeatureBundle>();
    for (const auto& feature : RuntimeFeatureBundle::InBuild()->features) {
      // Only the attacher's own feature goes in, and the entry is shared with the build's bundle,
      // not copied, so it must not be changed here.
      if (feature->slug == DashboardEvents::DashboardEventModalAttacher::kFeatureSlug) bundle->features.push_back(feature);
    }
    SceneObject* root = platform::CreateUiObject(SlotManager::kNavManagerName);
    root->AddComponent<platform::Canvas>();
    auto* scaler = root->AddComponent<UI::CustomCanvasScaler>();
    SceneObject* services = SceneObject::Create("Navigation");
    services->AddComponent<ResourceLoader>(nullptr, bundle);
    services->AddComponent<SlotManager>();
    SceneObject* panel = platform::CreateUiObject("Panel", scaler->GetScaledHolder());
    platform::RectTransform::Of(panel)->SetSizeDelta({640.0f, 300.0f});
    // One constant names both the object and the only entry in its slot's list; change them
    // together.
    platform::Stretched(DashboardEvents::DashboardEventModalAttacher::kDefaultSlot, panel)
        ->AddComponent<Slot>(std::vector<std::string>{DashboardEvents::DashboardEventModalAttacher::kDefaultSlot});
    auto* attacher = panel->AddComponent<DashboardEvents::DashboardEventModalAttacher>();

    OneEvent events;
    events.event.functionalityBundle = "mighty_multiplier";
    // The window runs from 60 s before the pinned time to 172,800 s after it, so the event has
    // already started and cannot end during the run.
    events.event.startDateTime = kNow - 60;
    events.event.endDateTime = kNow + 48 * 3600;
    events.event.StartTimer(kNow, {});
    // The message carries the address of a local, so the manager has to stay alive while cards are
    // opened and closed.
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&events));
    engine.Tick(kFrame);

    // Taken after the set-up frame and before the first open, so the listeners of the set-up
    // itself are part of the baseline.
    const int before = Listeners(events.event);
    std::int64_t opens = 0;
    const std::int64_t allocationsBefore = AllocationCounter::Total();
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
      for (int i = 0; i < kOpens; ++i) {
        Events::ModalChannel::AtModalAttach attach(nullptr);
        attacher->AtModalAttach(attach);
        // Published between attach and detach, so every cycle also pays for an update that reaches
        // an open modal.
        EventBus::Instance().Publish(DashboardEventsChannel::UpdatedEventsFromServer(&events));
        Events::ModalChannel::AtModalDetach detach;
        attacher->AtModalDetach(detach);
        engine.Tick(kFrame);  // the replaced cards go at the end of the frame
      }
      opens += kOpens;
    }
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - started;
    // Read before the counters are filled, because adding entries to that map allocates too.
    const std::int64_t allocations = AllocationCounter::Total() - allocationsBefore;
    // The match must be exact: one listener kept per open would leave the total 3,000 too high
    // after three iterations.
    if (Listeners(events.event) != before) state.SkipWithError("closed cards kept their listeners");
    state.counters["us_per_open"] = spent.count() / static_cast<double>(opens);
    state.counters["allocs_per_open"] = static_cast<double>(allocations) / static_cast<double>(opens);
    // Stopped while the event and the engine both still exist; they are destroyed at the end of
    // this block.
    events.event.StopTimer();
  }
  EventBus::ResetForTests();
  platform::Screen::ResetForTests();
}
// The time column covers 1,000 opens, so 20 ms there corresponds to 20 in us_per_open.
BENCHMARK(BM_OpenAndCloseAModalWithAnEventSlot)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
