// Nanoseconds per publish on the event bus: a private (unnamed) bus with 0, 1 and 10 subscribers,
// the master bus (whose record feeds the crash report), and a sticky message that the bus keeps.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"

namespace {

using namespace Quenfold;

struct PropertyChanged : GameEvent {
  int value = 0;
};
struct Announced : StickyChannel {};

void Subscribe(IEventBus& bus, std::vector<int>& senders, int* sink) {
  for (int& sender : senders) {
    bus.AddListener<PropertyChanged>(&sender, [sink](PropertyChanged& e) { *sink += e.value; });
  }
}

void BM_PublishPrivateBus(benchmark::State& state) {
  auto bus = EventBus::BusFactory();
  std::vector<int> senders(static_cast<std::size_t>(state.range(0)));
  int sink = 0;
  Subscribe(*bus, senders, &sink);
  PropertyChanged message;
  message.value = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bus->PublishWithFeedback(message));
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PublishPrivateBus)->Arg(0)->Arg(1)->Arg(10);

void BM_PublishMasterBus(benchmark::State& state) {
  IEventBus& bus = EventBus::Instance();
  std::vector<int> senders(static_cast<std::size_t>(state.range(0)));
  int sink = 0;
  Subscribe(bus, senders, &sink);
  PropertyChanged message;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bus.PublishWithFeedback(message));
  }
  for (int& sender : senders) bus.RemoveAllListeners(&sender);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PublishMasterBus)->Arg(0)->Arg(1)->Arg(10);

void BM_PublishSticky(benchmark::State& state) {
  auto bus = EventBus::BusFactory();
  int sender = 0;
  int sink = 0;
  bus->AddListener<Announced>(&sender, [&sink](Announced&) { ++sink; });
  auto message = std::make_shared<Announced>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(bus->PublishWithFeedback(message));
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PublishSticky);

}  // namespace
