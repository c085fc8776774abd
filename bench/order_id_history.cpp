// The order-id history's cost per purchase (the main thread's: the look-up, the list and the
// document handed to the writer) with 1,000, 10,000 and 100,000 ids stored before: it must stay
// flat, as the history keeps only its newest ids.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "core/bus/event_bus.h"
#include "core/util/json.h"
#include "economy/iap_channel.h"
#include "economy/store/order_id_history_manager.h"
#include "platform/scene/engine.h"
#include "platform/system/log_sink.h"
#include "temp_data_folder.h"

namespace {

using Quenfold::QFIAP::OrderIDHistoryManager;

void BM_OrderIdHistoryPurchase(benchmark::State& state) {
  platform::LogSink::Capture quiet;
  TempDataFolder folder;
  // Short ids, so even the largest history fits in the store's file as an older build wrote it.
  OrderIDHistoryManager::OrderIDList stored;
  for (std::int64_t i = 0; i < state.range(0); ++i) stored.list.push_back(std::to_string(i));
  std::ofstream(folder.path / (std::string(OrderIDHistoryManager::OrderIDHistoryStorage::key) + ".dat"))
      << Quenfold::Json(stored).dump();
  // Saves go to the engine's writer thread, as in the game.
  platform::Engine engine;
  {
    OrderIDHistoryManager history;
    std::int64_t next = state.range(0);
    for (auto _ : state) {
      Quenfold::IAPChannel::PurchaseEnd end(nullptr, Quenfold::PurchaseResult::success,
                                            Quenfold::PurchaseResponse("GPA." + std::to_string(next++)));
      history.AtPurchaseEnd(end);
      benchmark::DoNotOptimize(history.orderIDHistory.list.data());
    }
    state.counters["kept_ids"] = static_cast<double>(history.orderIDHistory.list.size());
    history.Flush();
    OrderIDHistoryManager::ResetInstance();
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_OrderIdHistoryPurchase)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace
