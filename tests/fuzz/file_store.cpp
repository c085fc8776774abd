// A file store of a small record read from any main file and backup (split at the first NUL):
// loading never fails, a save and a reload give back what was read, and a save never turns a
// main file that does not read into the backup.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/storage/file_storage.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/bounded_json.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace QuenfoldFuzz;

struct Note {
  int seq = 0;
  std::string text;
  bool operator==(const Note&) const = default;
};
void to_json(Quenfold::Json& j, const Note& n) { j = {{"seq", n.seq}, {"text", n.text}}; }
void from_json(const Quenfold::Json& j, Note& n) {
  n.seq = Quenfold::JsonInt(j.at("seq"));
  j.at("text").get_to(n.text);
}

class NoteStorage : public Quenfold::FileStorage<Note> {
 protected:
  std::string GetKey() const override { return "noteStorageKey"; }
};

std::optional<Note> Load() {
  auto store = NoteStorage::Create<NoteStorage>();
  return store->LoadFile();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run run;
  Quenfold::QFPlayerPrefs::ResetForTests();
  Quenfold::KeyValueSettings::ResetForTests();
  const auto mainPath = DataFolder::Path() / "noteStorageKey.dat";
  const auto backupPath = DataFolder::Path() / "noteStorageKey.bck";
  auto [main, backup] = MainAndBackup(Text(data, size));
  WriteFile(mainPath, main);
  if (backup) WriteFile(backupPath, *backup);

  std::optional<Note> loaded;
  {
    auto store = NoteStorage::Create<NoteStorage>();
    loaded = store->LoadFile();
    Note next = loaded.value_or(Note{});
    next.seq += 1;
    store->SaveFile(next);
    store->Flush();
    Check(Load() == next, "a save and a reload give back what was saved");
  }
  CheckBackupAfterSave(mainPath, backupPath, main, backup, [&] { return Load() == loaded; });
  return 0;
}
