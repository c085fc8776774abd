/*
 * Drives DBHelper against real SQLite files in the fixture's data folder: registering versioned
 * tables, the row calls, and what an open does when the file is damaged, locked or a link. The
 * tests share one helper through Db(), so a restart is played by ResetInstance and the next Db()
 * call, which opens the file again. OpponentTable notes each AtUpdate call; that list and the rows
 * of VersionTableSchema show whether a registration created, upgraded or left a table alone. Bytes
 * and links are planted after a reset and before the next Db(), since an open helper would simply
 * be handed back.
 */
#include "core/storage/db_helper.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

// Id is inherited from DBSchemaBase. GroupId matters beyond its value: the ending "Id" gives it
// the index OpponentRow_GroupId, which one test looks up and another damages.
struct OpponentRow : DBSchemaBase {
  std::string Name;
  int Level = 0;
  double Rating = 0;
  bool Active = false;
  int GroupId = 0;
  // These names are the column names in the table, so the raw SQL in the tests has to use the same
  // ones.
  static void Describe(TableMapping<OpponentRow>& m) {
    m.Column("Name", &OpponentRow::Name)
        .Column("Level", &OpponentRow::Level)
        .Column("Rating", &OpponentRow::Rating)
        .Column("Active", &OpponentRow::Active)
        .Column("GroupId", &OpponentRow::GroupId);
  }
};

// The version is a constructor argument, so the same schema can be registered as an older, equal
// or newer table.
class OpponentTable : public DBTableBase<OpponentRow> {
 public:
  OpponentTable(DBHelper& helper, int version) : DBTableBase(helper), version(version) {}
  int GetVersion() const override { return version; }
  // Gets -1 when the table is new, otherwise the version stored before. The call is noted before
  // the throw, so a failed attempt counts in `updates` too. A call that succeeds adds one row,
  // which is why a newly registered table has Count() 1.
  void AtUpdate(int oldVersion) override {
    updates.push_back(oldVersion);
    if (failUpdate) throw std::runtime_error("update failed");
    OpponentRow row;
    row.Name = "seeded";
    Insert(row);
  }
  int version;
  bool failUpdate = false;
  std::vector<int> updates;
};

using VersionRow = DBHelper::VersionTableSchema;

class DBHelperTest : public StorageTest {
 protected:
  std::filesystem::path DbFile() const { return DataDir() / "db" / "qfdb"; }
  // Opens the database on the first call after a reset and may throw there; later calls return the
  // same helper. DbFile() only builds the path and opens nothing.
  DBHelper& Db() { return DBHelper::GetInstance("qfdb"); }
  std::vector<VersionRow> Versions() { return Db().Query<VersionRow>("SELECT * FROM VersionTableSchema"); }
  std::string Errors() const {
    std::string all;
    for (const std::string& line : logs.Texts(platform::LogLevel::Error)) all += line + "\n";
    return all;
  }
  // Asks the schema table, so a missing table gives 0 where a SELECT on the table itself would
  // fail.
  int TableCount(const std::string& name) {
    return Db().ExecuteScalar<int>("SELECT COUNT(1) FROM sqlite_master WHERE type='table' AND name=?", {name});
  }
};

TEST_F(DBHelperTest, FirstRegistrationCreatesTheTableAndItsVersion) {
  DBHelper& db = Db();
  EXPECT_TRUE(std::filesystem::exists(DbFile()));
  EXPECT_EQ(TableCount("VersionTableSchema"), 1);
  EXPECT_TRUE(logs.Contains("DBHelper " + DbFile().string() + " 00:00:00.3000000"));

  OpponentTable table(db, 1);
  db.Register(table);
  EXPECT_EQ(table.updates, std::vector<int>{-1});
  ASSERT_EQ(Versions().size(), 1u);
  EXPECT_EQ(Versions()[0].TableName, "OpponentRow");
  EXPECT_EQ(Versions()[0].TableVersion, 1);
  EXPECT_EQ(table.Count(), 1);
  // Columns ending in "Id" are indexed.
  EXPECT_EQ(db.ExecuteScalar<int>("SELECT COUNT(1) FROM sqlite_master WHERE type='index' AND name='OpponentRow_GroupId'"), 1);
}

// Three registrations against one stored version: 1 over 1 does nothing, 2 over 1 calls
// AtUpdate(1) and stores 2, and 1 over 2 does nothing, so an older table class never lowers a
// newer table.
TEST_F(DBHelperTest, RegistrationFollowsTheStoredVersion) {
  {
    OpponentTable first(Db(), 1);
    Db().Register(first);
  }
  // Kept to show that an upgrade changes the version row in place; another Id would mean the row
  // had been replaced.
  int versionRowId = Versions()[0].Id;

  OpponentTable same(Db(), 1);
  Db().Register(same);
  EXPECT_TRUE(same.updates.empty());

  OpponentTable newer(Db(), 2);
  Db().Register(newer);
  EXPECT_EQ(newer.updates, std::vector<int>{1});
  ASSERT_EQ(Versions().size(), 1u);
  EXPECT_EQ(Versions()[0].Id, versionRowId);
  EXPECT_EQ(Versions()[0].TableVersion, 2);

  OpponentTable older(Db(), 1);
  Db().Register(older);
  EXPECT_TRUE(older.updates.empty());
}

TEST_F(DBHelperTest, TableWithoutVersionRowIsLeftAlone) {
  // Makes the table without going through Register, so no version row exists. Register then
  // neither calls AtUpdate nor adds a version row, although the class asks for version 3.
  Db().CreateTable<OpponentRow>();
  OpponentTable table(Db(), 3);
  Db().Register(table);
  EXPECT_TRUE(table.updates.empty());
  EXPECT_TRUE(Versions().empty());
}

TEST_F(DBHelperTest, DropThenRegisterStartsOver) {
  OpponentTable table(Db(), 1);
  Db().Register(table);
  // Drop has to take the version row along with the table. The same OpponentTable object is
  // registered again, so its list grows to two entries of -1: both registrations saw a new table.
  Db().Drop<OpponentRow>();
  EXPECT_EQ(TableCount("OpponentRow"), 0);
  EXPECT_TRUE(Versions().empty());
  Db().Register(table);
  EXPECT_EQ(table.updates, (std::vector<int>{-1, -1}));
  EXPECT_EQ(Versions().size(), 1u);
}

TEST_F(DBHelperTest, FailedCreationLeavesNoHalfMadeTable) {
  OpponentTable table(Db(), 1);
  // AtUpdate throws in the middle of the creation, and Register must undo the table as well as
  // pass the exception on. A table left without its version row would never be set up later, as
  // TableWithoutVersionRowIsLeftAlone shows.
  table.failUpdate = true;
  EXPECT_THROW(Db().Register(table), std::runtime_error);
  EXPECT_EQ(TableCount("OpponentRow"), 0);
  EXPECT_TRUE(Versions().empty());

  table.failUpdate = false;
  Db().Register(table);
  EXPECT_EQ(table.Count(), 1);
  EXPECT_EQ(Versions().size(), 1u);
}

TEST_F(DBHelperTest, OneHelperPerFileName) {
  DBHelper& a = DBHelper::GetInstance("qfdb");
  DBHelper& b = DBHelper::GetInstance("qfdb");
  EXPECT_EQ(&a, &b);
  // A closed helper keeps its place under the name, so GetInstance throws instead of reopening it;
  // ResetInstance frees the name.
  a.Close();
  EXPECT_THROW(DBHelper::GetInstance("qfdb"), ArgumentException);
  DBHelper::ResetInstance("qfdb");
  EXPECT_TRUE(DBHelper::GetInstance("qfdb").IsOpen());
  // A name with a path in it is refused, which keeps database files inside their folder.
  EXPECT_THROW(DBHelper::GetInstance("../qfdb"), ArgumentException);
}

TEST_F(DBHelperTest, RowsRoundTripAndOutsideTextStaysData) {
  OpponentTable table(Db(), 1);
  Db().Register(table);
  // Pasted into an SQL string this would end the literal and drop the table. It must come back
  // letter for letter, and match as a bound value in the Select below.
  const std::string hostile = "x'); DROP TABLE OpponentRow; --";
  OpponentRow row;
  row.Name = hostile;
  row.Level = 7;
  row.Rating = 1.25;
  row.Active = true;
  row.GroupId = 3;
  // The result is the number of rows written; the new key comes back in row.Id, which the calls
  // below use.
  EXPECT_EQ(table.Insert(row), 1);
  EXPECT_GT(row.Id, 0);

  std::optional<OpponentRow> back = table.GetByPk(row.Id);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Name, hostile);
  EXPECT_EQ(back->Level, 7);
  EXPECT_EQ(back->Rating, 1.25);
  EXPECT_TRUE(back->Active);
  EXPECT_EQ(table.Select("Name = ?", {hostile}).size(), 1u);

  row.Level = 8;
  EXPECT_EQ(Db().Update(row), 1);
  EXPECT_EQ(table.GetByPk(row.Id)->Level, 8);
  row.Level = 9;
  // The Id is already in the table, so this updates: the count stays 2, the seeded row and this
  // one.
  EXPECT_EQ(Db().InsertOrUpdate(row), 1);
  EXPECT_EQ(table.Count(), 2);
  EXPECT_EQ(Db().ExecuteCommand("UPDATE OpponentRow SET Level = :level WHERE Id = :id", {{"level", 11}, {"id", row.Id}}), 1);
  EXPECT_EQ(table.GetByPk(row.Id)->Level, 11);
  EXPECT_EQ(Db().Delete(row), 1);
  EXPECT_FALSE(table.GetByPk(row.Id).has_value());
  // A key that is not there gives 0 rows and no exception.
  EXPECT_EQ(table.DeleteByPk(12345), 0);

  std::vector<OpponentRow> many(5);
  // InsertAll writes the new Ids back into the vector. The count of 6 is the seeded row plus these
  // five, as the row above was deleted.
  EXPECT_EQ(Db().InsertAll(many), 5);
  EXPECT_NE(many[0].Id, many[4].Id);
  EXPECT_EQ(table.Count(), 6);
}

TEST_F(DBHelperTest, InsertNumbersEveryRowAfreshWhateverItsId) {
  OpponentTable table(Db(), 1);
  Db().Register(table);
  OpponentRow row;
  row.Name = "copy";
  ASSERT_EQ(table.Insert(row), 1);
  const int first = row.Id;
  EXPECT_EQ(table.Insert(row), 1);  // the same row again: a second row with a new Id
  EXPECT_GT(row.Id, first);
  // An Id set by the caller is ignored and overwritten with a new one. The count of 4 is the
  // seeded row and three inserts.
  row.Id = 1000;
  EXPECT_EQ(table.Insert(row), 1);
  EXPECT_NE(row.Id, 1000);
  EXPECT_EQ(table.Count(), 4);
  EXPECT_FALSE(table.GetByPk(1000).has_value());
  EXPECT_EQ(table.GetByPk(first)->Name, "copy");
}

TEST_F(DBHelperTest, TablesSurviveARestart) {
  {
    OpponentTable table(Db(), 1);
    Db().Register(table);
  }
  DBHelper::ResetInstance("qfdb");
  OpponentTable again(Db(), 1);
  Db().Register(again);
  // No update call and still one row: the reopened file knew its version, so the table was not
  // seeded a second time.
  EXPECT_TRUE(again.updates.empty());
  EXPECT_EQ(again.Count(), 1);
}

TEST_F(DBHelperTest, CorruptFileIsKeptAsideAndReplacedByAFreshDatabase) {
  // A page of garbage, and files shorter than the header, which SQLite alone would write over.
  for (const std::string& damaged : {std::string(4096, '\x5a'), std::string(1, '\x02'), std::string("SQLite format")}) {
    SCOPED_TRACE(damaged.size());
    DBHelper::ResetInstance("qfdb");
    // Clears the copy kept in the round before, so the file found under the expected name belongs
    // to this round.
    std::filesystem::remove_all(DbFile().parent_path());
    std::filesystem::create_directories(DbFile().parent_path());
    std::ofstream(DbFile(), std::ios::binary) << damaged;
    // The time of the open goes into the kept file's name. Setting it in each round gives the same
    // suffix, 20231114T221320Z.
    SetUnixTime(kDefaultUnixTime);
    logs.Clear();
    DBHelper& db = Db();

    const std::filesystem::path kept = DbFile().string() + ".damaged-20231114T221320Z";
    ASSERT_TRUE(std::filesystem::exists(kept));
    std::ifstream in(kept, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Exception, "file is not a database"));
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "The database " + DbFile().string() + " is damaged"));
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "kept it as " + kept.string() + " and started a new one"));
    // The report names the path the database should have, not that of the kept copy.
    EXPECT_EQ(TabValue("path"), DbFile().string());
    EXPECT_EQ(TabValue("error"), "file is not a database");
    OpponentTable table(db, 1);
    db.Register(table);
    // -1 again: the replacement starts empty and the table is created from nothing.
    EXPECT_EQ(table.updates, std::vector<int>{-1});
  }
}

// A bit flipped in an index page: SQLite meets it only when a query walks that index, so the
// start's check is what finds it.
TEST_F(DBHelperTest, ADamagedIndexIsFoundAtTheStartAndTheDatabaseKeptAside) {
  int indexPage = 0;
  int pageSize = 0;
  {
    OpponentTable table(Db(), 1);
    Db().Register(table);
    // Gives the index 400 entries with different GroupId values to hold.
    std::vector<OpponentRow> rows(400);
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].GroupId = static_cast<int>(i);
    Db().InsertAll(rows);
    indexPage = Db().ExecuteScalar<int>("SELECT rootpage FROM sqlite_master WHERE name='OpponentRow_GroupId'");
    pageSize = Db().ExecuteScalar<int>("PRAGMA page_size");
  }
  DBHelper::ResetInstance("qfdb");
  // Page 1 starts with the file's own header; damage there would be found without any look at the
  // index.
  ASSERT_GT(indexPage, 1);
  {
    std::fstream file(DbFile(), std::ios::in | std::ios::out | std::ios::binary);
    // SQLite counts pages from 1, so page 5 of 4096 bytes would start at 4 * 4096 = 16384 and the
    // garbage at 16392. The first 8 bytes of the page stay, so it still begins like an index page.
    file.seekp(static_cast<std::streamoff>(indexPage - 1) * pageSize + 8);
    const std::string garbage(64, '\xa5');
    file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  }
  SetUnixTime(kDefaultUnixTime);
  logs.Clear();
  DBHelper& db = Db();
  const std::filesystem::path kept = DbFile().string() + ".damaged-20231114T221320Z";
  EXPECT_TRUE(std::filesystem::exists(kept));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "The database " + DbFile().string() + " is damaged"));
  OpponentTable table(db, 1);
  db.Register(table);
  EXPECT_EQ(table.updates, std::vector<int>{-1});

  // A sound database is not set aside by the check.
  DBHelper::ResetInstance("qfdb");
  logs.Clear();
  OpponentTable again(Db(), 1);
  Db().Register(again);
  EXPECT_TRUE(again.updates.empty());
  EXPECT_FALSE(logs.Contains(platform::LogLevel::Error, "damaged"));
}

// A link where the database, one of its journals or its folder should be would lead SQLite's
// writes out of the data folder: it is kept aside, a new database starts in the folder, and what
// it led to is left as it was.
TEST_F(DBHelperTest, ALinkWhereTheDatabaseOrItsFolderShouldBeIsKeptAside) {
  namespace fs = std::filesystem;
  // A sibling of the data folder, not a child: for a data folder "x" it is "x-outside". The test
  // removes it itself at the end.
  const fs::path outside = DataDir().parent_path() / (DataDir().filename().string() + "-outside");
  const fs::path folder = DbFile().parent_path();
  struct Case {
    const char* name;
    fs::path planted;  // where the link stands
    std::function<void()> plant;
  };
  const Case cases[] = {
      {"a link to a database", DbFile(), [&] {
         { OpponentTable table(Db(), 1); Db().Register(table); }
         // The helper is reset before its file moves. The moved database already holds version 1,
         // so following the link would leave `updates` empty instead of {-1}.
         DBHelper::ResetInstance("qfdb");
         fs::rename(DbFile(), outside / "victim");
         fs::create_symlink(outside / "victim", DbFile());
       }},
      {"a link to nothing", DbFile(), [&] { fs::create_symlink(outside / "made-there", DbFile()); }},
      {"a link at the journal", DbFile().string() + "-journal",
       [&] { fs::create_symlink(outside / "journal", DbFile().string() + "-journal"); }},
      {"a link at the folder", folder, [&] {
         // A link can only be created where nothing stands, so the real folder goes first.
         fs::remove_all(folder);
         fs::create_directory_symlink(outside, folder);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DBHelper::ResetInstance("qfdb");
    fs::remove_all(outside);
    fs::remove_all(folder);
    for (const auto& entry : fs::directory_iterator(DataDir())) {
      // With the folder itself a link, the kept copy stands beside it as "db.damaged-...", where
      // clearing the folder does not reach. remove_all deletes a link, not what it leads to.
      if (entry.path().filename().string().starts_with("db.")) fs::remove_all(entry.path());
    }
    fs::create_directories(outside);
    fs::create_directories(folder);
    c.plant();
    // Lists names and sizes, so a file made, removed or grown in the outside folder changes the
    // result.
    const auto before = [&] {
      std::vector<std::pair<std::string, std::uintmax_t>> files;
      for (const auto& entry : fs::directory_iterator(outside)) files.emplace_back(entry.path().string(), entry.file_size());
      return files;
    };
    const auto outsideBefore = before();
    logs.Clear();

    OpponentTable table(Db(), 1);
    Db().Register(table);
    EXPECT_EQ(table.updates, std::vector<int>{-1});
    // symlink_status does not follow links, so a link to a real folder or file would fail here.
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(folder)));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(DbFile())));
    EXPECT_EQ(before(), outsideBefore) << "nothing outside the data folder changed";
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, c.planted.string())) << Errors();
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "kept as " + c.planted.string() + ".damaged-")) << Errors();
  }
  fs::remove_all(outside);
}

TEST_F(DBHelperTest, OnlyTheNewestDamagedCopiesAreKept) {
  std::filesystem::create_directories(DbFile().parent_path());
  for (int day = 1; day <= 5; ++day) {
    DBHelper::ResetInstance("qfdb");
    std::ofstream(DbFile(), std::ios::binary | std::ios::trunc) << std::string(4096, static_cast<char>('0' + day));
    // Each day's open gets its own stamp, from 15 to 19 November 2023. Five copies are made and
    // the three latest stay, 17 to 19.
    SetUnixTime(kDefaultUnixTime + day * 86'400);
    EXPECT_TRUE(Db().IsOpen());
  }
  std::vector<std::string> copies;
  for (const auto& entry : std::filesystem::directory_iterator(DbFile().parent_path())) {
    std::string name = entry.path().filename().string();
    if (name.starts_with("qfdb.damaged-")) copies.push_back(name);
  }
  // Directory order is not defined; the stamps sort by name in order of time.
  std::sort(copies.begin(), copies.end());
  EXPECT_EQ(copies, (std::vector<std::string>{"qfdb.damaged-20231117T221320Z", "qfdb.damaged-20231118T221320Z",
                                              "qfdb.damaged-20231119T221320Z"}));
}

TEST_F(DBHelperTest, BusyFileIsNeverDeleted) {
  {
    OpponentTable table(Db(), 1);
    Db().Register(table);
  }
  DBHelper::ResetInstance("qfdb");

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(DbFile().c_str(), &other), SQLITE_OK);
  // The lock of a second connection makes the open fail although the file is sound.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  try {
    DBHelper::GetInstance("qfdb");
    ADD_FAILURE() << "a locked database must not open";
  } catch (const SQLiteException& e) {
    // This is what separates a busy file from a damaged one; taken for damage, it would be set
    // aside and replaced by an empty database.
    EXPECT_FALSE(e.IsCorruption());
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  DBHelper::ResetInstance("qfdb");
  OpponentTable again(Db(), 1);
  // The table is not registered here, so the one row can only be the one seeded before the lock.
  EXPECT_EQ(again.Count(), 1);
}

}  // namespace
}  // namespace Quenfold
