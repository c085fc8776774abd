// One magic change through the bus, from UpdateCurrencyQuantity to the stored balance and its
// announcement, with 0 and 5 listeners of the announcement: time per change.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/timestamp_manager.h"
#include "economy/currencies_channel.h"
#include "economy/magic/magic_manager.h"
#include "economy/magic/magic_qf_module.h"
#include "platform/system/application.h"

namespace {

using Quenfold::CurrenciesChannel;
using Quenfold::Currency;

// A fresh data folder for the whole run, removed at the end.
struct DataFolder {
  DataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qf-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    platform::Application::SetPersistentDataPath(path);
  }
  ~DataFolder() {
    Quenfold::KeyValueSettings::ResetForTests();
    std::error_code ignored;
    if (!path.empty() && path.is_absolute()) std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

void BM_MagicChange(benchmark::State& state) {
  static DataFolder folder;
  Quenfold::LocalTimestampManager clock(nullptr);
  Quenfold::MagicQFModule module;
  Quenfold::MagicManager keeper(module);
  keeper.GetAvailableCurrency();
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
    change = -change;
  }
  benchmark::DoNotOptimize(heard);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MagicChange)->Arg(0)->Arg(5);

}  // namespace
