// The old builds' "/magicHelper" file as the magic keeper finds it at its making: only the exact
// stream of one boxed Int32 is taken (its value stored, the file deleted); anything else leaves
// the file and the balance alone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "core/bus/event_bus.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/timestamp_manager.h"
#include "economy/magic/legacy_magic_file.h"
#include "economy/magic/magic_manager.h"
#include "economy/magic/magic_qf_module.h"
#include "fuzz/fuzz_support.h"

using namespace QuenfoldFuzz;
namespace LegacyMagicFile = Quenfold::LegacyMagicFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run run;
  Quenfold::QFPlayerPrefs::ResetForTests();
  Quenfold::KeyValueSettings::ResetForTests();
  Quenfold::EventBus::ResetForTests();
  std::string error;
  const auto value = LegacyMagicFile::Read(std::span<const std::uint8_t>(data, size), error);
  if (value) {
    const auto written = LegacyMagicFile::Write(*value);
    Check(written.size() == size && std::equal(written.begin(), written.end(), data),
          "only the exact stream of one value is read");
  } else {
    Check(!error.empty(), "a refused file says why");
  }

  const std::filesystem::path path = DataFolder::Path() / LegacyMagicFile::kFileName;
  WriteFile(path, Text(data, size));
  Quenfold::LocalTimestampManager clock(nullptr);
  Quenfold::MagicQFModule module;
  {
    Quenfold::MagicManager keeper(module);
    const bool moved = !std::filesystem::exists(path);
    Check(moved == value.has_value(), "the file goes exactly when its value was read");
    const int stored = Quenfold::QFPlayerPrefs::GetPref(Quenfold::MagicManager::magicQuantityKey, -1);
    Check(stored == (value ? std::max(0, *value) : -1), "the stored balance is the file's value, never below 0");
  }
  Quenfold::KeyValueSettings::ResetForTests();
  Quenfold::EventBus::ResetForTests();
  return 0;
}
