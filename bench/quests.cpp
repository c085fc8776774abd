// One tracking event through the quest manager's counting, with three open quests of that event
// and with none: time and allocations per event.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "support/allocation_counter.h"
#include "core/bus/event_bus.h"
#include "core/bus/tracking_channel.h"
#include "quests/manager/quest_manager.h"
#include "quests/manager/quest_qf_module.h"
#include "temp_data_folder.h"

namespace {

using Quenfold::QuestEvent;
using Quenfold::QuestModel;
using Quenfold::QuestStatus;

void BM_QuestLogEvent(benchmark::State& state) {
  static TempDataFolder folder;
  // With no tournament manager announced, every event counts.
  Quenfold::QuestQFModule module;
  Quenfold::QuestManager manager(&module);
  for (int i = 0; i < state.range(0); ++i) {
    QuestModel q;
    q.id = "quest_" + std::to_string(i);
    q.questEvent = QuestEvent::cards_sent_to_foundation;
    q.acceptedAtTimestamp = 100;
    q.status = QuestStatus::Open;
    manager.questList.push_back(q);
  }
  Quenfold::TrackingChannel::LogEvent e;
  e.category = "Quest";
  e.action = "Condition";
  e.label = "Foundation cards";
  e.value = 3;
  const std::int64_t before = AllocationCounter::OnThisThread();
  for (auto _ : state) Quenfold::EventBus::Instance().Publish(e);
  state.counters["allocs/event"] = benchmark::Counter(
      static_cast<double>(AllocationCounter::OnThisThread() - before) / static_cast<double>(state.iterations()));
  benchmark::DoNotOptimize(manager.questEvents);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QuestLogEvent)->Arg(0)->Arg(3);

}  // namespace
