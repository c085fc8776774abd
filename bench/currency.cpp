// One magic change through the bus, from UpdateCurrencyQuantity to the stored balance and its
// announcement, with 0 and 5 listeners of the announcement: time per change.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"
#include "core/time/timestamp_manager.h"
#include "economy/currencies_channel.h"
#include "economy/magic/magic_manager.h"
#include "economy/magic/magic_qf_module.h"
#include "temp_data_folder.h"

namespace {

using Quenfold::CurrenciesChannel;
using Quenfold::Currency;

void BM_MagicChange(benchmark::State& state) {
  // Static, so that one folder serves every run, as the library may call this function several
  // times for each argument.
  static TempDataFolder folder;
  Quenfold::LocalTimestampManager clock(nullptr);
  Quenfold::MagicQFModule module;
  Quenfold::MagicManager keeper(module);
  keeper.GetAvailableCurrency();
  // Sized once and never grown afterwards, because the bus is given the address of each element.
  std::vector<Quenfold::ListenerOwner> listeners(static_cast<std::size_t>(state.range(0)));
  int heard = 0;
  for (auto& listener : listeners) {
    Quenfold::EventBus::Instance().AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>>(
        &listener, [&heard](auto& e) { heard += e.newValue; });
  }
  int change = 1;
  for (auto _ : state) {
    Quenfold::EventBus::Instance().Publish(
        CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>(change, Quenfold::CurrencyUpdateSource::InGame));
    // Alternating +1 and -1 keeps the balance at its starting value or one above it, however many
    // iterations run. Beginning with +1 means that a balance of 0 goes to 1 and back, never below
    // zero.
    change = -change;
  }
  benchmark::DoNotOptimize(heard);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MagicChange)->Arg(0)->Arg(5);

}  // namespace
