// The device's key-value settings read from any main file and backup (split at the first NUL):
// loading never fails, a save and a reload give back what was read, and a save never turns a
// file that does not read into the backup.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <tuple>

#include "core/storage/key_value_settings.h"
#include "fuzz/fuzz_support.h"

namespace {

using Quenfold::KeyValueSettings;
using namespace QuenfoldFuzz;

// Each entry as its three typed reads (a read of another type gives the odd default).
struct Value {
  int i;
  float f;
  std::string s;
  bool operator==(const Value& o) const {
    const bool sameFloat = (std::isnan(f) && std::isnan(o.f)) || (f == o.f && std::signbit(f) == std::signbit(o.f));
    return i == o.i && sameFloat && s == o.s;
  }
};
using Entries = std::map<std::string, Value>;

Entries Read() {
  Entries out;
  for (const std::string& key : KeyValueSettings::AllKeys()) {
    out[key] = {KeyValueSettings::GetInt(key, std::numeric_limits<int>::min()),
                KeyValueSettings::GetFloat(key, -std::numeric_limits<float>::max()),
                KeyValueSettings::GetString(key, "\x01unset")};
  }
  return out;
}

Entries Reload() {
  KeyValueSettings::ResetForTests();
  return Read();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run run;
  const auto folder = DataFolder::Path();
  const auto mainPath = folder / KeyValueSettings::kFileName;
  const auto backupPath = folder / KeyValueSettings::kBackupFileName;
  auto [main, backup] = MainAndBackup(Text(data, size));
  WriteFile(mainPath, main);
  if (backup) WriteFile(backupPath, *backup);

  Entries loaded = Reload();
  KeyValueSettings::SetString("fuzz.saved", "yes");
  KeyValueSettings::Save();
  KeyValueSettings::Flush();
  Entries saved = loaded;
  saved["fuzz.saved"] = {std::numeric_limits<int>::min(), -std::numeric_limits<float>::max(), "yes"};
  Check(Reload() == saved, "a save and a reload give back what was read");

  CheckBackupAfterSave(mainPath, backupPath, main, backup, [&] { return Reload() == loaded; });
  KeyValueSettings::ResetForTests();
  return 0;
}
