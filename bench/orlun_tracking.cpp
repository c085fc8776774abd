// The Orlun tracking manager under a typical mix: 10,000 messages (a round end, a magic spend and a
// screen opening in turn) through its handlers into published tracking events. Reports
// microseconds per message and per event made.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "analytics/manager/tracking_manager_orlun.h"
#include "core/bus/event_bus.h"
#include "core/bus/tracking_channel.h"
#include "economy/currencies_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "orlun/run/end_game_result_orlun.h"
#include "orlun/run/orlun_tournament_manager.h"
#include "orlun/storage/player_storage_orlun_cache_and_dxl.h"
#include "platform/frame/clock.h"
#include "platform/scene/engine.h"
#include "support/test_module_manager.h"
#include "temp_data_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

// Each iteration builds a fresh engine, storage, round manager and tracking manager with the timer
// paused, publishes 10,000 messages on the shared bus, then takes everything down again. The
// totals are declared outside the loop, so the counters average over all 3 iterations, 30,000
// messages.
void BM_OrlunTrackingMessages(benchmark::State& state) {
  // Static, so one folder serves every iteration and lasts until the process exits.
  static TempDataFolder folder;
  constexpr int kMessages = 10000;
  platform::Clock::SetForTests(1'700'000'000);
  double micros = 0.0;
  std::int64_t messages = 0;
  std::int64_t made = 0;
  for (auto _ : state) {
    state.PauseTiming();
    platform::Engine engine;
    // The Orlun rounds ask the build's modules whether a basement run is on.
    Quenfold::TestModuleManager modules;
    Quenfold::IEventBus& bus = Quenfold::EventBus::Instance();
    auto storage = std::make_unique<Quenfold::PlayerStorageOrlunCacheAndDXL>();
    storage->SetRoundStarted(14);
    // The same round number, 15, that the result and the round-end messages below carry.
    storage->SetRoundCurrent(15);
    auto rounds = std::make_unique<Quenfold::OrlunTournamentManager>();
    auto manager = std::make_unique<Quenfold::TrackingManagerOrlun>();
    manager->enabledLogging = false;
    int events = 0;
    const int counter = 0;
    // The address of the local counter serves only as the owner key for removing this listener
    // later; the count itself goes into events, captured by reference.
    bus.AddListener<Quenfold::TrackingChannel::LogEvent>(&counter, [&events](Quenfold::TrackingChannel::LogEvent&) { ++events; });
    // The result and the menu are built once, outside the timed part, and shared by all messages;
    // only the small message objects are made inside the loop.
    auto result = std::make_shared<Quenfold::EndGameResultOrlun>(52, 52, 0, 15, Quenfold::ResultType::Won);
    auto menu = std::make_shared<Quenfold::Orlun::OrlunNavigationChannel::ExtendedMenuScreen>();
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kMessages; ++i) {
      // The remainder deals the kinds in turn: of 10,000 messages, 3,334 are round ends (i = 0, 3,
      // ... 9999) and 3,333 are each of the other two.
      switch (i % 3) {
        case 0: {
          Quenfold::NavigationChannelTournament::TournamentRoundEnd end(result, 15, nullptr);
          bus.Publish(end);
          break;
        }
        case 1: {
          Quenfold::CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Quenfold::Currency::Magic> spent(
              5, 4, Quenfold::CurrencyUpdateSource::InGame);
          bus.Publish(spent);
          break;
        }
        default: {
          Quenfold::NavigationChannel::AutoOpen open(menu);
          bus.Publish(open);
          break;
        }
      }
    }
    // Read before any teardown, so the reported microseconds cover the publishing loop alone.
    micros += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    messages += kMessages;
    made += events;
    state.PauseTiming();
    // The listener refers to this iteration's events, so it has to leave the bus before that
    // variable goes out of scope.
    bus.RemoveAllListeners(&counter);
    manager.reset();
    rounds.reset();
    storage.reset();
    // The bus outlives the iteration, so retained log events are dropped here rather than carried
    // into the next one.
    bus.RemoveStickyEvents<Quenfold::TrackingChannel::LogEvent>();
    state.ResumeTiming();
  }
  state.counters["us_per_message"] = messages > 0 ? micros / static_cast<double>(messages) : 0.0;
  // The same total time as above, divided by events instead of messages; the check avoids dividing
  // by zero when no event was made.
  state.counters["us_per_event"] = made > 0 ? micros / static_cast<double>(made) : 0.0;
  state.counters["events_per_message"] = messages > 0 ? static_cast<double>(made) / static_cast<double>(messages) : 0.0;
}
BENCHMARK(BM_OrlunTrackingMessages)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
