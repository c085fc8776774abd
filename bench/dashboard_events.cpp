// The active event, asked freely by menus, shops and the floors: GetActiveEvent over 30 valid
// events, asked again at one server second (the status caches answer) and at 1,000 successive
// seconds (each status is computed anew). Reported per call.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "account/user_manager.h"
#include "core/time/timestamp_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "events/manager/server_dashboard_events_manager.h"
#include "platform/frame/clock.h"
#include "platform/scene/engine.h"
#include "temp_data_folder.h"

namespace {

constexpr std::int64_t kNow = 1'700'000'000;

// 30 events in the server's order: announced ones first, the running one last, so every pass
// walks the list.
void FillEvents(Quenfold::ServerDashboardEventsManager& manager) {
  for (int i = 0; i < 30; ++i) {
    auto event = std::make_unique<Quenfold::DashboardEvent>();
    event->slug = "event_" + std::to_string(i);
    event->functionalityBundle = i == 29 ? "win_streak" : "mighty_multiplier";
    event->enabled = true;
    event->preEventDurationInHours = event->postEventDurationInHours = 24;
    event->startDateTime = i == 29 ? kNow - 3600 : kNow + 3600 + i;
    event->endDateTime = event->startDateTime + 48 * 3600;
    event->abovePayingStatus = true;
    event->eligiblePlatforms = std::vector<std::int32_t>{0, 8, 11, 17};
    manager.allDashboardEvents.list.push_back(std::move(event));
  }
}

void RunActiveEvent(benchmark::State& state, bool successiveSeconds) {
  TempDataFolder folder;
  platform::Engine engine;
  platform::Clock::SetForTests(kNow);
  Quenfold::LocalTimestampManager timestamps(nullptr);
  Quenfold::UserManager users;
  Quenfold::UserManager::SetInstance(&users);
  Quenfold::DashboardEventsManagerQFModule module;
  module.request_at_init.OverwriteValue("false");
  {
    Quenfold::ServerDashboardEventsManager manager(&module);
    FillEvents(manager);
    std::int64_t second = 0;
    for (auto _ : state) {
      if (successiveSeconds) platform::Clock::SetForTests(kNow + (second++ % 1000));
      benchmark::DoNotOptimize(manager.GetActiveEvent());
    }
    manager.allDashboardEvents.Clear();
  }
  Quenfold::UserManager::SetInstance(nullptr);
  platform::Clock::ResetForTests();
  state.SetLabel("30 events");
}

void BM_ActiveEventAtOneSecond(benchmark::State& state) { RunActiveEvent(state, false); }
void BM_ActiveEventOverSuccessiveSeconds(benchmark::State& state) { RunActiveEvent(state, true); }
BENCHMARK(BM_ActiveEventAtOneSecond)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ActiveEventOverSuccessiveSeconds)->Unit(benchmark::kNanosecond);

}  // namespace
