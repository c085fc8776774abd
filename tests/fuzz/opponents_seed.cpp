// The opponent table's seed text as the table reads it at its first registration: whatever the
// bytes, the reader raises or returns rows whose columns are within their ranges, and a seeding
// that fails leaves no table behind.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/storage/db_helper.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "fuzz/fuzz_support.h"
#include "platform/system/resources.h"
#include "round/players/player.h"
#include "tournaments/manager/opponents_table.h"

using namespace QuenfoldFuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run run;
  const std::string text(Text(data, size));
  bool read = false;
  try {
    for (const auto& row : Quenfold::OpponentsTable::ReadSeed(text)) {
      Check(row.HasAvatar == row.Bundle && (row.HasAvatar == 0 || row.HasAvatar == 1), "the picture flags agree");
      Check(row.UseCount == 0, "a seeded profile is unused");
    }
    read = true;
  } catch (const std::exception&) {
  }

  const std::filesystem::path root = DataFolder::Path() / "resources";
  std::filesystem::create_directories(root);
  WriteFile(root / "opponents_gender.json", text);
  platform::Resources::SetRoot(root);
  Quenfold::DBHelper::ResetAllForTests();
  Quenfold::DBHelper& db = Quenfold::DBHelper::GetInstance("opponents_fuzz.db");
  Quenfold::OpponentsTable table(db);
  bool seeded = true;
  try {
    db.Register(table);
  } catch (const std::exception&) {
    seeded = false;
  }
  Check(seeded == read, "the table seeds exactly when the text reads");
  const int tables = db.ExecuteScalar<int>("SELECT COUNT(1) FROM sqlite_master WHERE name = 'OpponentsSchema'");
  Check(tables == (seeded ? 1 : 0), "a failed seed leaves no table");
  table.getOpponents(7);
  Quenfold::DBHelper::ResetAllForTests();
  platform::Resources::ResetForTests();
  return 0;
}
