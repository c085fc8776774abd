// The game's SQLite database opened from any file: opening never fails with anything but
// SQLite's own word on the file, a damaged file is set aside with its bytes whole (never deleted,
// never written over) and a new database takes its place, and the database opened keeps a row
// written to it.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "core/storage/db_helper.h"
#include "core/storage/qf_db_module.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace QuenfoldFuzz;
using Quenfold::DBHelper;

// The bytes of every set-aside copy of the database in the folder.
std::vector<std::string> SetAside(const std::filesystem::path& folder) {
  std::vector<std::string> copies;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(DBHelper::kDamagedInfix) != std::string::npos && name.find("-journal") == std::string::npos &&
        name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) {
      copies.push_back(ReadFile(entry.path()).value_or(""));
    }
  }
  return copies;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run run;
  DBHelper::ResetAllForTests();
  const auto folder = DataFolder::Path() / "db";
  std::filesystem::create_directories(folder);
  const std::string file = Quenfold::QFDBModule::DB_FILE;
  const std::string input(Text(data, size));
  WriteFile(folder / file, input);

  DBHelper* db = nullptr;
  try {
    db = &DBHelper::GetInstance(folder.string() + "/", file);
  } catch (const Quenfold::SQLiteException&) {
    // SQLite refused the file for another reason than damage (it is left as it was).
    DBHelper::ResetAllForTests();
    return 0;
  } catch (const std::exception& e) {
    Broken(std::string("opening fails only with SQLite's word, not with: ") + e.what());
  }
  const std::vector<std::string> copies = SetAside(folder);
  if (!copies.empty()) {
    Check(copies.size() == 1 && copies[0] == input, "a damaged database is set aside with its bytes whole");
  }
  if (copies.empty() && ReadFile(folder / file) != input) {
    // Opened in place: SQLite may have written to it, which only a database it reads allows.
    Check(input.empty() || input.compare(0, 16, std::string("SQLite format 3\0", 16)) == 0,
          "only a database is written to in place");
  }
  try {
    db->Execute("CREATE TABLE IF NOT EXISTS FuzzRows (Name TEXT)");
    db->Execute("INSERT INTO FuzzRows (Name) VALUES (?)", {Quenfold::DBValue(std::string("kept"))});
    Check(db->ExecuteScalar<std::string>("SELECT Name FROM FuzzRows WHERE Name = ?",
                                         {Quenfold::DBValue(std::string("kept"))}) == "kept",
          "a row written reads back");
  } catch (const Quenfold::SQLiteException&) {
    // A file whose damage shows past its first pages is SQLite's to report.
  }
  DBHelper::ResetAllForTests();
  return 0;
}
