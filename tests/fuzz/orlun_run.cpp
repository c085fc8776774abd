// The stored Orlun run read from any entry of the settings file and of its backup, and from any
// cloud copy (the input split at its NULs: the main file's entry, empty for none, the backup's,
// then the cloud document's custom data): loading never fails, every number it gives lies in its
// field's range, a save and a reload give back what was read, a save never turns a main file
// whose run did not read into the backup, and a damaged cloud copy never replaces the run.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "core/bus/event_bus.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "fuzz/fuzz_support.h"
#include "orlun/storage/player_storage_orlun_cache_and_dxl.h"
#include "platform/system/log_sink.h"

namespace {

using namespace QuenfoldFuzz;
using Quenfold::Json;
using Quenfold::KeyValueSettings;
using Storage = Quenfold::PlayerStorageOrlunCacheAndDXL;

// A sound settings file holding the run's entry, or none when it is empty, beside another entry.
std::string SettingsFile(const std::string& run) {
  Json strings = {{"sound_on", "true"}};
  if (!run.empty()) strings[Storage::kStorageKey] = run;
  return Json{{"int", Json::object()}, {"float", Json::object()}, {"string", strings}}.dump(-1, ' ', false,
                                                                                             Json::error_handler_t::replace);
}

// What a player sees of the run.
struct Seen {
  int round, seed, multiplier, winStreak;
  std::int64_t score;
  bool operator==(const Seen&) const = default;
};
Seen Look(Storage& storage) {
  return {storage.RoundCurrent(), storage.OrlunSeed(), storage.ScoreMultiplier(), storage.CurrentWinStreak(),
          storage.ScoreCurrentCache()};
}

// A new process reading the files.
Seen Reload() {
  Quenfold::QFPlayerPrefs::ResetForTests();
  KeyValueSettings::ResetForTests();
  Quenfold::EventBus::ResetForTests();
  Storage storage;
  return Look(storage);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run run;
  const std::vector<std::string> parts = Parts(Text(data, size));
  const auto mainPath = DataFolder::Path() / KeyValueSettings::kFileName;
  const auto backupPath = DataFolder::Path() / KeyValueSettings::kBackupFileName;
  const std::string main = SettingsFile(parts[0]);
  std::optional<std::string> backup;
  if (parts.size() > 1) backup = SettingsFile(parts[1]);
  WriteFile(mainPath, main);
  if (backup) WriteFile(backupPath, *backup);

  // What the backup gives alone, and whether the main file's run reads by itself without a word.
  // Every probe may write the files, so they are put back after it.
  const auto putBack = [&] {
    WriteFile(mainPath, main);
    if (backup) WriteFile(backupPath, *backup);
  };
  std::optional<Seen> backupAlone;
  if (backup) {
    std::filesystem::remove(mainPath);
    backupAlone = Reload();
    putBack();
  }
  std::filesystem::remove(backupPath);
  run.logs.Clear();
  Reload();
  const bool mainRead = !parts[0].empty() && !run.logs.Contains(platform::LogLevel::Error, "Orlun run");
  putBack();

  Seen loaded{};
  {
    Quenfold::QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
    Quenfold::EventBus::ResetForTests();
    Storage storage;
    loaded = Look(storage);
    Check(loaded.round >= 1 && loaded.multiplier >= 1, "the run stands on a floor with a multiplier");
    // The first save: the loading itself may have written one already.
    storage.SetTotalRoundsPlayed(storage.TotalRoundsPlayed() + 1);
    storage.FlushSave();
    KeyValueSettings::Flush();
  }
  // A damaged or missing run is read from the backup before the defaults (the seed aside: one
  // that neither file holds is drawn anew each time).
  if (backupAlone && !mainRead) {
    Check(loaded.round == backupAlone->round && loaded.multiplier == backupAlone->multiplier &&
              loaded.score == backupAlone->score && loaded.winStreak == backupAlone->winStreak,
          "a run that does not read in the main file is read from the backup");
  }
  const std::optional<std::string> mainAfterSave = ReadFile(mainPath);
  Check(Reload() == loaded, "a save and a reload give back what was read");
  // Each write of the run is a save here: the backup is the old one, or a file that holds the run
  // as it was read (the old main file, when its run read, or one this process wrote), never a
  // main file whose run was damaged or missing.
  if (ReadFile(backupPath) != backup) {
    std::filesystem::remove(mainPath);
    Check(Reload() == loaded, "a main file made the backup holds the run as it was read");
  }

  if (parts.size() > 2) {
    // The saved run back in place, and a cloud copy fetched for it.
    WriteFile(mainPath, mainAfterSave.value_or(""));
    std::filesystem::remove(backupPath);
    const Json custom = Json::parse(parts[2], nullptr, false);
    if (custom.is_discarded()) return 0;
    Json game = {{"game_id", "quenfold"}, {"custom_data", custom}};
    Json reply = {{"data", {{"globals", {{"device_id", "device-1"}}}, {"games", Json::array({game})}, {"now", 1700000000}, {"new_user", false}, {"dxlId", "dxl-1"}}}};
    Quenfold::DXLDocument document(reply, "quenfold");
    Quenfold::QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
    Quenfold::EventBus::ResetForTests();
    Storage storage;
    const Seen before = Look(storage);
    bool changed = false;
    Quenfold::EventBus::Instance().AddListener<Quenfold::DxlEventChannel::FinishedResettingDeviceFlags>(
        &run, [&](Quenfold::DxlEventChannel::FinishedResettingDeviceFlags& e) { changed = e.dataChanged; });
    Quenfold::EventBus::Instance().Publish(Quenfold::DxlEventChannel::ResetDeviceFlags(nullptr, nullptr, &document, false));
    const Seen after = Look(storage);
    Check(after.round >= 1 && after.multiplier >= 1, "a cloud copy leaves the run on a floor with a multiplier");
    Check(changed || after == before, "a cloud copy not taken leaves the run as it was");
    Quenfold::EventBus::Instance().RemoveAllListeners(static_cast<const void*>(&run));
  }
  KeyValueSettings::ResetForTests();
  return 0;
}
