// The own analytics tracker's queue: 10,000 events through a tracking source's LogEvent into the
// queue, with the queue saved once at 5,000, then the whole queue taken as upload batches (each
// batch's event objects, payload text and Base64). Reports microseconds per event and per batch
// and milliseconds per save.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "analytics/trackers/qf_analytics_tracker_v2.h"
#include "core/bus/event_bus.h"
#include "core/bus/tracking_channel.h"
#include "core/util/string_extension.h"
#include "platform/frame/clock.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "temp_data_folder.h"

namespace {

using Clock = std::chrono::steady_clock;
using Quenfold::QFAnalyticsTrackerV2;

// A tracking source with nothing of its own: the plain LogEvent.
class BenchTrackingSource : public Quenfold::TrackingBase {
 public:
  std::string GetShopTrackingData(const Quenfold::QFIAP::ShopType&, Quenfold::CurrencyName, bool) override { return {}; }
  std::vector<std::pair<Quenfold::CurrencyName, int>> GetAllCurrenciesFromProject() override { return {}; }
};

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void BM_OwnTrackerQueue(benchmark::State& state) {
  static TempDataFolder folder;
  constexpr int kEvents = 10000;
  constexpr int kSaveAt = 5000;
  // The sender sleeps on the pinned clock and never wakes during the run.
  platform::Clock::SetForTests(1'700'000'000);
  double eventMicros = 0.0, batchMicros = 0.0, saveMicros = 0.0;
  std::int64_t events = 0, batches = 0, saves = 0;
  for (auto _ : state) {
    state.PauseTiming();
    platform::Engine engine;
    auto* tracker = platform::SceneObject::Create("TrackingManager")->AddComponent<QFAnalyticsTrackerV2>();
    tracker->Init();
    BenchTrackingSource source;
    source.enabledLogging = false;
    const Quenfold::TrackingBase::ExtrasList extras{{&Quenfold::TrackingBase::Extras::ROUND_NUMBER, "3"},
                                                    {&Quenfold::TrackingBase::Extras::EVENT_SLUG, "spring_sale"}};
    state.ResumeTiming();
    Clock::time_point start = Clock::now();
    for (int i = 0; i < kEvents; ++i) {
      source.LogEvent("Round", "Won", "Round " + std::to_string(i % 7), i, &extras);
      if (i + 1 == kSaveAt) {
        const Clock::time_point saveStart = Clock::now();
        tracker->Save();
        tracker->Storage()->Flush();
        saveMicros += Micros(Clock::now() - saveStart);
        ++saves;
        start += Clock::now() - saveStart;
      }
    }
    eventMicros += Micros(Clock::now() - start);
    events += kEvents;

    const Clock::time_point batchStart = Clock::now();
    for (;;) {
      auto batch = tracker->GetEventsToSend(QFAnalyticsTrackerV2::eventBatchSize);
      if (batch.empty()) break;
      Quenfold::Json payload = tracker->GetBasePayloadCopy();
      Quenfold::Json list = Quenfold::Json::array();
      for (const auto& e : batch) {
        list.push_back(e->GetAsJsonForQfAnalytics());
        e->status = QFAnalyticsTrackerV2::TrackingLogEvent::Status::Done;
      }
      payload["e"] = std::move(list);
      benchmark::DoNotOptimize(Quenfold::StringExtension::ToBase64(payload.dump()));
      ++batches;
    }
    batchMicros += Micros(Clock::now() - batchStart);
    state.PauseTiming();
    platform::SceneObject::Destroy(tracker->GetSceneObject());
    Quenfold::EventBus::Instance().RemoveStickyEvents<Quenfold::TrackingChannel::LogEvent>();
    state.ResumeTiming();
  }
  state.counters["us_per_event"] = events > 0 ? eventMicros / static_cast<double>(events) : 0.0;
  state.counters["us_per_batch"] = batches > 0 ? batchMicros / static_cast<double>(batches) : 0.0;
  state.counters["ms_per_save"] = saves > 0 ? saveMicros / 1000.0 / static_cast<double>(saves) : 0.0;
}
BENCHMARK(BM_OwnTrackerQueue)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
