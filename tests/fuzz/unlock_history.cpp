// The Orlun unlock history read from any stored history and special-item counters, and from any
// cloud copy (the input split at its NULs: the stored history entry, the counters entry, then
// the cloud document's custom data): loading never fails, the history never holds more than its
// limit, a save and a reload give back what was read, and a cloud copy leaves a history within
// its limit whose entries all name a known container.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "core/bus/event_bus.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "fuzz/fuzz_support.h"
#include "orlun/history/orlun_item_unlock_history_manager.h"
#include "orlun/orlun_types.h"

namespace {

using namespace QuenfoldFuzz;
using Quenfold::Json;
using Quenfold::KeyValueSettings;
using Manager = Quenfold::OrlunItemUnlockHistoryManager;

// What the game reads of the history: its entries in order and the counters (the seed aside: a
// save stamps the run's seed, which no run gives here).
struct Seen {
  Json entries;
  std::vector<int> counters;
  bool operator==(const Seen&) const = default;
};
Seen Look(const Manager& manager) {
  Seen seen{manager.History().ToJson().at("itemUnlockHistory"), {}};
  for (int i = 0; i < Quenfold::kSpecialOrlunItemTypeCount; ++i) {
    seen.counters.push_back(manager.Counter(static_cast<Quenfold::SpecialOrlunItemType>(i)));
  }
  return seen;
}

void CheckWithinLimit(const Manager& manager, const char* when) {
  Check(manager.History().itemUnlockHistory.size() <= Manager::ItemUnlockHistory::historySize,
        std::string("the history keeps at most its limit ") + when);
  for (const auto& entry : manager.History().itemUnlockHistory) {
    const int container = static_cast<int>(entry.container);
    Check(container >= 0 && container < Quenfold::kContainerCount, std::string("every entry names a container ") + when);
  }
}

// A new process reading the stored entries.
void FreshProcess() {
  Quenfold::QFPlayerPrefs::ResetForTests();
  KeyValueSettings::ResetForTests();
  Quenfold::EventBus::ResetForTests();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run run;
  const std::vector<std::string> parts = Parts(Text(data, size));
  FreshProcess();
  KeyValueSettings::SetString(Manager::localCacheBackupPPKey, parts[0]);
  if (parts.size() > 1) KeyValueSettings::SetString(Manager::specialItemsLocalCacheBackupPPKey, parts[1]);
  KeyValueSettings::Save();
  KeyValueSettings::Flush();

  Seen loaded;
  {
    FreshProcess();
    Manager manager;
    CheckWithinLimit(manager, "as read");
    loaded = Look(manager);
    manager.Save(false);
    KeyValueSettings::Flush();
  }
  {
    FreshProcess();
    Manager manager;
    Check(Look(manager) == loaded, "a save and a reload give back what was read");
  }

  if (parts.size() > 2) {
    const Json custom = Json::parse(parts[2], nullptr, false);
    if (custom.is_discarded()) return 0;
    Json game = {{"game_id", "quenfold"}, {"custom_data", custom}};
    Json reply = {{"data",
                   {{"globals", {{"device_id", "device-1"}}},
                    {"games", Json::array({game})},
                    {"now", 1700000000},
                    {"new_user", false},
                    {"dxlId", "dxl-1"}}}};
    Quenfold::DXLDocument document(reply, "quenfold");
    FreshProcess();
    Manager manager;
    Quenfold::EventBus::Instance().Publish(Quenfold::DxlEventChannel::FinishedResettingDeviceFlags(true, &document));
    CheckWithinLimit(manager, "after a cloud copy");
  }
  KeyValueSettings::ResetForTests();
  return 0;
}
