// Nanoseconds per publish on the event bus: a private (unnamed) bus with 0, 1 and 10 subscribers,
// the master bus (whose record feeds the crash report), and a sticky message that the bus keeps.
// The references, run in the same program with the same handler: a vector of std::function
// called in a loop, Boost.Signals2 and sigc++ signals. Then subscribing n handlers and taking
// them off again in the order they came, per handler at 1k, 10k and 100k (which must stay flat),
// beside the two signal libraries connecting and disconnecting as many.
#include <benchmark/benchmark.h>

#include <boost/signals2/signal.hpp>
#include <sigc++/connection.h>
#include <sigc++/signal.h>

#include <functional>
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

// The work every handler does, in the bus and in the references alike.
void Handle(int* sink, const PropertyChanged& e) { *sink += e.value; }

void Subscribe(IEventBus& bus, std::vector<int>& senders, int* sink) {
  for (int& sender : senders) {
    bus.AddListener<PropertyChanged>(&sender, [sink](PropertyChanged& e) { Handle(sink, e); });
  }
}

std::size_t Subscribers(const benchmark::State& state) { return static_cast<std::size_t>(state.range(0)); }

void BM_PublishPrivateBus(benchmark::State& state) {
  auto bus = EventBus::BusFactory();
  std::vector<int> senders(Subscribers(state));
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
  std::vector<int> senders(Subscribers(state));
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

// --- references ---

// The floor: the handlers in a vector of std::function, called in order. The vector is read from
// memory on every round, as the bus reads its table: without that the compiler keeps it in
// registers and the loop with no handlers does nothing at all.
void BM_ReferenceFunctionVector(benchmark::State& state) {
  int sink = 0;
  std::vector<std::function<void(PropertyChanged&)>> handlers;
  for (std::size_t i = 0; i < Subscribers(state); ++i) {
    handlers.emplace_back([&sink](PropertyChanged& e) { Handle(&sink, e); });
  }
  PropertyChanged message;
  message.value = 1;
  benchmark::DoNotOptimize(handlers);
  for (auto _ : state) {
    for (auto& handler : handlers) handler(message);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReferenceFunctionVector)->Arg(0)->Arg(1)->Arg(10);

void BM_ReferenceBoostSignals2(benchmark::State& state) {
  int sink = 0;
  boost::signals2::signal<void(PropertyChanged&)> signal;
  for (std::size_t i = 0; i < Subscribers(state); ++i) {
    signal.connect([&sink](PropertyChanged& e) { Handle(&sink, e); });
  }
  PropertyChanged message;
  message.value = 1;
  for (auto _ : state) signal(message);
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReferenceBoostSignals2)->Arg(0)->Arg(1)->Arg(10);

void BM_ReferenceSigc(benchmark::State& state) {
  int sink = 0;
  sigc::signal<void, PropertyChanged&> signal;
  for (std::size_t i = 0; i < Subscribers(state); ++i) {
    signal.connect([&sink](PropertyChanged& e) { Handle(&sink, e); });
  }
  PropertyChanged message;
  message.value = 1;
  // As the vector above: read from memory on every round, or the empty signal's emit is dropped.
  benchmark::DoNotOptimize(signal);
  for (auto _ : state) {
    signal.emit(message);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReferenceSigc)->Arg(0)->Arg(1)->Arg(10);

// --- subscribing and unsubscribing ---

void BM_SubscribeThenUnsubscribe(benchmark::State& state) {
  auto bus = EventBus::BusFactory();
  std::vector<int> senders(Subscribers(state));
  int sink = 0;
  for (auto _ : state) {
    Subscribe(*bus, senders, &sink);
    for (int& sender : senders) bus->RemoveAllListeners<PropertyChanged>(&sender);
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(senders.size()));
}
BENCHMARK(BM_SubscribeThenUnsubscribe)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ReferenceBoostSignals2ConnectThenDisconnect(benchmark::State& state) {
  int sink = 0;
  boost::signals2::signal<void(PropertyChanged&)> signal;
  std::vector<boost::signals2::connection> connections(Subscribers(state));
  for (auto _ : state) {
    for (auto& c : connections) c = signal.connect([&sink](PropertyChanged& e) { Handle(&sink, e); });
    for (auto& c : connections) c.disconnect();
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(connections.size()));
}
BENCHMARK(BM_ReferenceBoostSignals2ConnectThenDisconnect)
    ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ReferenceSigcConnectThenDisconnect(benchmark::State& state) {
  int sink = 0;
  sigc::signal<void, PropertyChanged&> signal;
  std::vector<sigc::connection> connections(Subscribers(state));
  for (auto _ : state) {
    for (auto& c : connections) c = signal.connect([&sink](PropertyChanged& e) { Handle(&sink, e); });
    for (auto& c : connections) c.disconnect();
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(connections.size()));
}
BENCHMARK(BM_ReferenceSigcConnectThenDisconnect)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
