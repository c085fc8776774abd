// The toast file read from any main file and backup (split at the first NUL), as the toast queue
// reads it at start: loading never fails, and the waiting reward toasts it gives are written and
// read back unchanged.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "fuzz/fuzz_support.h"
#include "ui/toasts/toast_notifications_storage.h"

namespace {

using namespace QuenfoldFuzz;
using Quenfold::Json;
using Quenfold::ToastNotificationsStorage;
using Quenfold::TostNotificationDictionary;

std::optional<TostNotificationDictionary> Load() {
  auto store = Quenfold::FileStorage<TostNotificationDictionary>::Create<ToastNotificationsStorage>();
  return store->LoadFile();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run run;
  Quenfold::QFPlayerPrefs::ResetForTests();
  Quenfold::KeyValueSettings::ResetForTests();
  const auto mainPath = DataFolder::Path() / "tostNotificationsPPKey.dat";
  auto [main, backup] = MainAndBackup(Text(data, size));
  WriteFile(mainPath, main);
  if (backup) WriteFile(DataFolder::Path() / "tostNotificationsPPKey.bck", *backup);

  std::optional<TostNotificationDictionary> loaded = Load();
  if (!loaded) return 0;
  for (const auto& toast : loaded->GetNotifications()) {
    Check(toast != nullptr, "every stored toast is read");
    toast->SetStoredRewardPayout();
  }
  const std::string text = Json(*loaded).dump();
  {
    auto store = Quenfold::FileStorage<TostNotificationDictionary>::Create<ToastNotificationsStorage>();
    store->SaveFile(*loaded);
    store->Flush();
  }
  std::optional<TostNotificationDictionary> reloaded = Load();
  Check(reloaded && Json(*reloaded).dump() == text, "the waiting reward toasts read back unchanged");
  return 0;
}
