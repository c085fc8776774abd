// The Orlun item list read from any item file and backup, and any cloud item entry (the input
// split at its NULs: main file, backup, the cloud document's "item_storage" entry): loading never
// fails, a save and a reload give back the statuses read, a save never turns a main file that
// held no readable item into the backup, and the cloud entry only ever raises statuses.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_document.h"
#include "account/dxl_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "fuzz/fuzz_support.h"
#include "orlun/items/orlun_item_storage.h"
#include "platform/system/log_sink.h"

namespace {

using namespace QuenfoldFuzz;
using Quenfold::Json;
using Quenfold::OrlunItemStorage;
using Statuses = std::map<std::string, int>;

Statuses Look(OrlunItemStorage& storage) {
  Statuses out;
  for (const auto& item : storage.List().allItems) out[item->itemId] = static_cast<int>(item->currentStatus());
  return out;
}

// A new process reading the files.
Statuses Reload() {
  Quenfold::EventBus::ResetForTests();
  auto storage = OrlunItemStorage::Create();
  return Look(*storage);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run run;
  Quenfold::QFPlayerPrefs::ResetForTests();
  Quenfold::KeyValueSettings::ResetForTests();
  const std::vector<std::string> parts = Parts(Text(data, size));
  const auto mainPath = DataFolder::Path() / "itemStoragePPKey.dat";
  const auto backupPath = DataFolder::Path() / "itemStoragePPKey.bck";
  WriteFile(mainPath, parts[0]);
  std::optional<std::string> backup;
  if (parts.size() > 1) {
    backup = parts[1];
    WriteFile(backupPath, *backup);
  }

  // What the backup gives alone, and whether the main file gave no item: damaged (read alone,
  // it logs why), empty, or a list without any. Every probe may write the files, so they are put
  // back after it.
  const auto putBack = [&] {
    WriteFile(mainPath, parts[0]);
    if (backup) WriteFile(backupPath, *backup);
  };
  std::optional<Statuses> backupAlone;
  if (backup) {
    std::filesystem::remove(mainPath);
    backupAlone = Reload();
    putBack();
  }
  std::filesystem::remove(backupPath);
  run.logs.Clear();
  Reload();
  const Json mainDocument = Json::parse(parts[0], nullptr, false);
  const bool noItem = mainDocument.is_object() && mainDocument.contains("allItems") &&
                      mainDocument["allItems"].is_array() && mainDocument["allItems"].empty();
  const bool mainGaveNothing = parts[0].empty() || noItem || run.logs.Count(platform::LogLevel::Error) > 0;
  putBack();

  Statuses loaded;
  {
    Quenfold::EventBus::ResetForTests();
    auto storage = OrlunItemStorage::Create();
    loaded = Look(*storage);
    storage->Save();
    storage->FlushFile();
  }
  if (backupAlone && mainGaveNothing) Check(loaded == *backupAlone, "a main file without items reads the backup's");
  Check(Reload() == loaded, "a save and a reload give back the statuses read");
  if (ReadFile(backupPath) != backup) {
    std::filesystem::remove(mainPath);
    Check(Reload() == loaded, "a main file made the backup holds the items as they were read");
  }

  if (parts.size() > 2) {
    const Json entry = Json::parse(parts[2], nullptr, false);
    if (entry.is_discarded()) return 0;
    Json game = {{"game_id", "quenfold"}, {"custom_data", {{"item_storage", entry}}}};
    Json reply = {{"data", {{"globals", {{"device_id", "device-1"}}}, {"games", Json::array({game})}, {"now", 1700000000}, {"new_user", false}, {"dxlId", "dxl-1"}}}};
    Quenfold::DXLDocument document(reply, "quenfold");
    Quenfold::DXLManager dxl;
    dxl.currentDocument = &document;
    Quenfold::EventBus::ResetForTests();
    auto storage = OrlunItemStorage::Create();
    const Statuses before = Look(*storage);
    Quenfold::EventBus::Instance().Publish(
        std::make_shared<Quenfold::StickyChannel::ProviderRequestAsync<Quenfold::DXLManager>>(&dxl));
    const Statuses after = Look(*storage);
    for (const auto& [id, status] : before) {
      Check(after.count(id) == 1 && after.at(id) >= status, "the cloud entry only ever raises statuses");
    }
    Quenfold::EventBus::ResetForTests();
  }
  return 0;
}
