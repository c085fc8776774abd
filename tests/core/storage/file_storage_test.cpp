/*
 * Runs FileStorage with a small document type against real files in the fixture's data folder.
 * Tests plant raw bytes as the main file or its backup, let a store load or save, and compare the
 * bytes left behind; a new NotesStorage stands for a restarted process. A load reads the main file
 * and turns to the backup when that fails, while a save first makes the main file the backup if it
 * still reads as a whole document. Saves are finished by Flush, so the files are compared only
 * after it. What a load reports is read from the captured logs and the crash report tab.
 */
#include "core/storage/file_storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/storage/file_storage_tab.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "core/storage/stored_file.h"
#include "core/time/debounce_callback.h"
#include "core/util/exceptions.h"
#include "platform/system/crash_reporter.h"
#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

struct Notes {
  int seq = 0;
  std::string text;
  friend bool operator==(const Notes&, const Notes&) = default;
};
void to_json(Quenfold::Json& j, const Notes& n) { j = {{"seq", n.seq}, {"text", n.text}}; }
// Both calls throw on a missing key or a wrong type. So {"seq":"two"} and [2], though valid JSON,
// count as files that do not load.
void from_json(const Quenfold::Json& j, Notes& n) {
  j.at("seq").get_to(n.seq);
  j.at("text").get_to(n.text);
}

// The using lines make ClearFiles and Migrate callable from the tests.
class NotesStorage : public FileStorage<Notes> {
 public:
  // Names the files, notesStorageKey.dat and notesStorageKey.bck, and also the older settings
  // entry that Migrate moves into them.
  static constexpr const char* kKey = "notesStorageKey";
  using FileStorage<Notes>::ClearFiles;
  using FileStorage<Notes>::Migrate;

 protected:
  std::string GetKey() const override { return kKey; }
};

// Its key would put the files one folder above the data folder.
class EscapingStorage : public FileStorage<Notes> {
 protected:
  std::string GetKey() const override { return "../outside"; }
};

class FileStorageTest : public StorageTest {
 protected:
  std::filesystem::path Main() const { return DataDir() / "notesStorageKey.dat"; }
  std::filesystem::path Backup() const { return DataDir() / "notesStorageKey.bck"; }

  // A missing file and an empty one both give "", so tests that care which it is also call
  // exists().
  static std::string ReadRaw(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void WriteRaw(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  // This function hides the type of the same name inside the class, hence the qualified
  // Quenfold::Json in its body.
  static std::string Json(const Notes& n) { return Quenfold::Json(n).dump(); }
  // The file a save writes: the document after its checksum line.
  static std::string Stored(const Notes& n) { return StoredFile::Seal(Json(n)); }
  // The text with its first `from` turned into `to`, as a flipped bit on the disk would.
  static std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    // `from` has to occur in the text: otherwise find gives npos and replace throws.
    return text.replace(text.find(from), from.size(), to);
  }

  // Comparing the files without the Flush could still find the document before this one.
  static void Save(NotesStorage& store, const Notes& n) {
    store.SaveFile(n);
    store.Flush();
  }
};

TEST_F(FileStorageTest, FirstStartGivesNothingAndLeavesAnEmptyPair) {
  auto store = NotesStorage::Create<NotesStorage>();
  EXPECT_FALSE(store->LoadFile().has_value());
  EXPECT_TRUE(std::filesystem::exists(Main()));
  EXPECT_TRUE(std::filesystem::exists(Backup()));
  // A first load creates both files empty. An empty main file is therefore an ordinary state, and
  // the loads below do not count it as damage.
  EXPECT_EQ(ReadRaw(Main()), "");
  EXPECT_EQ(store->FilePath(), Main().string());
}

TEST_F(FileStorageTest, EachSaveKeepsThePreviousDocumentAsBackup) {
  NotesStorage store;
  Save(store, {1, "first"});
  // There was no main file before the first save, so nothing could become the backup.
  EXPECT_FALSE(std::filesystem::exists(Backup()));
  Save(store, {2, "second"});
  EXPECT_EQ(ReadRaw(Main()), Stored({2, "second"}));
  EXPECT_EQ(ReadRaw(Backup()), Stored({1, "first"}));

  NotesStorage restarted;
  EXPECT_EQ(restarted.LoadFile(), (Notes{2, "second"}));
}

// A new process that saves before it loads: the backup is still the last whole document.
TEST_F(FileStorageTest, ASaveBeforeAnyLoadKeepsTheLastWholeDocumentAsBackup) {
  struct Case {
    const char* name;
    std::string main;
    std::string backupAfter;
  };
  // A main file that reads as Notes becomes the backup byte for byte, with or without a checksum
  // line; any other leaves the old backup alone. The cut one is {"seq":2,"te, the first 12
  // characters.
  const Case cases[] = {
      {"good main", Json({2, "second"}), Json({2, "second"})},
      {"good main with its checksum", Stored({2, "second"}), Stored({2, "second"})},
      {"main not matching its checksum", Replaced(Stored({2, "second"}), "second", "secone"), Json({1, "first"})},
      {"broken main", "{\"seq\":", Json({1, "first"})},
      {"whole JSON of another shape", "{\"seq\":\"two\"}", Json({1, "first"})},
      {"another shape with its checksum", StoredFile::Seal("{\"seq\":\"two\"}"), Json({1, "first"})},
      {"cut short", Json({2, "second"}).substr(0, 12), Json({1, "first"})},
      {"empty main", "", Json({1, "first"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRaw(Backup(), Json({1, "first"}));
    WriteRaw(Main(), c.main);
    // This store has loaded nothing, so the save itself has to find out whether the main file is
    // fit to be the backup.
    NotesStorage restarted;
    Save(restarted, {3, "third"});
    EXPECT_EQ(ReadRaw(Main()), Stored({3, "third"}));
    EXPECT_EQ(ReadRaw(Backup()), c.backupAfter);
  }
}

TEST_F(FileStorageTest, SavesInARowEndWithTheLastOne) {
  NotesStorage store;
  // Document i holds i letters, so number and text must belong together. Only the last document is
  // checked; those between may or may not have reached the disk.
  for (int i = 1; i <= 200; ++i) store.SaveFile(Notes{i, std::string(static_cast<std::size_t>(i), 'x')});
  store.Flush();
  EXPECT_EQ(NotesStorage().LoadFile(), (Notes{200, std::string(200, 'x')}));
}

TEST_F(FileStorageTest, TheSavedDocumentIsTheOneAtTheCall) {
  NotesStorage store;
  Notes n{1, "before"};
  store.SaveFile(n);
  // Changed between the call and the Flush: the store must not look at the caller's object again
  // once SaveFile has returned.
  n.text = "changed after the call";
  store.Flush();
  EXPECT_EQ(NotesStorage().LoadFile(), (Notes{1, "before"}));
}

TEST_F(FileStorageTest, BrokenOrEmptyMainFileLoadsTheBackup) {
  struct Case {
    const char* name;
    std::string bytes;
    // Whether the load must log an error and fill the crash report tab.
    bool reported;
  };
  const Case cases[] = {
      {"empty", "", false},
      {"truncated", Json({2, "second"}).substr(0, 9), true},
      {"garbage", "\x7f\x45\x4c\x46 not json", true},
      {"wrong shape", "{\"seq\":\"two\"}", true},
      {"array", "[2]", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRaw(Backup(), Json({1, "first"}));
    WriteRaw(Main(), c.bytes);
    // Values left by the case before would otherwise satisfy the checks on the tab.
    platform::CrashReporter::ClearTab(kFileStorageTab);
    logs.Clear();

    NotesStorage store;
    EXPECT_EQ(store.LoadFile(), (Notes{1, "first"}));
    if (c.reported) {
      EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Could not load Quenfold::"));
      EXPECT_TRUE(logs.Contains("NotesStorage from file storage!"));
      EXPECT_EQ(TabValue("path"), Main().string());
      EXPECT_FALSE(TabValue("error").empty());
    }
    // A save after that must not overwrite the good backup with the broken file.
    Save(store, {3, "third"});
    EXPECT_EQ(ReadRaw(Backup()), Json({1, "first"}));
    EXPECT_EQ(NotesStorage().LoadFile(), (Notes{3, "third"}));
  }
}

// Damage that still reads as JSON, or that would take the store's memory and time: the main file
// is kept aside (never read again, never made the backup), the backup is read, and one error line
// says why.
TEST_F(FileStorageTest, ADamagedMainFileIsKeptAsideAndTheBackupRead) {
  // Holds a good document with seq 2, so following the link would show up as a load of the second
  // document instead of the first.
  const std::filesystem::path elsewhere = DataDir() / "elsewhere.json";
  struct Case {
    const char* name;
    std::string bytes;  // none: a link to `elsewhere`
    const char* reason;
  };
  // Each case gets past the other checks. A changed number still reads as Notes, so only the
  // checksum tells. Spaces after the document are valid JSON, but 25 + 1048576 bytes are over the
  // limit. The 200000 brackets are within the size limit, so the depth is what stops them.
  const Case cases[] = {
      {"a flipped bit in a number", Replaced(Stored({2, "second"}), "\"seq\":2", "\"seq\":3"), "does not match its checksum"},
      {"a flipped bit in a key", Replaced(Stored({2, "second"}), "seq", "ses"), "does not match its checksum"},
      {"a flipped bit in the checksum line", Replaced(Stored({2, "second"}), "crc32", "crc33"),
       "checksum line is damaged"},
      {"larger than the store ever writes", Json({2, "second"}) + std::string(FileStorageBase::kDefaultMaxFileBytes, ' '),
       "larger than the 1048576 bytes"},
      {"nested too deep", std::string(100000, '[') + std::string(100000, ']'), "nested deeper than 64 levels"},
      {"a link in its place", "", "is a link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRaw(Backup(), Stored({1, "first"}));
    if (c.bytes.empty()) {
      WriteRaw(elsewhere, Json({2, "second"}));
      std::filesystem::create_symlink(elsewhere, Main());
    } else {
      WriteRaw(Main(), c.bytes);
    }
    logs.Clear();

    NotesStorage store;
    EXPECT_EQ(store.LoadFile(), (Notes{1, "first"}));
    EXPECT_EQ(logs.Count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, c.reason));
    // symlink_status looks at the link itself, so a link still standing here would be seen even if
    // it led nowhere.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Main())));
    const auto kept = KeptAside("notesStorageKey.dat");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "kept as " + kept[0].string()));
    if (c.bytes.empty()) {
      // The link itself was moved, and the file it leads to was neither moved nor changed.
      EXPECT_TRUE(std::filesystem::is_symlink(kept[0]));
      EXPECT_EQ(ReadRaw(elsewhere), Json({2, "second"}));
    } else {
      EXPECT_EQ(ReadRaw(kept[0]), c.bytes);
    }
    Save(store, {3, "third"});
    // The load left no main file, so this save had nothing to turn into the backup and the first
    // document stays.
    EXPECT_EQ(ReadRaw(Backup()), Stored({1, "first"}));
    EXPECT_EQ(NotesStorage().LoadFile(), (Notes{3, "third"}));
    // The next case expects exactly one kept file and needs a free place to create its link.
    std::filesystem::remove(kept[0]);
    std::filesystem::remove(Main());
  }
}

// A backup is read only when the main file fails: damage to it is told beside a main file that
// reads well, with one warning; the load leaves it as it is, and the next save replaces it.
TEST_F(FileStorageTest, ADamagedBackupBesideAGoodMainFileIsTold) {
  const std::filesystem::path elsewhere = DataDir() / "elsewhere.json";
  struct Case {
    const char* name;
    std::string bytes;  // none: a link to `elsewhere`
    const char* reason;
  };
  const Case cases[] = {
      {"a flipped bit", Replaced(Stored({1, "first"}), "\"seq\":1", "\"seq\":9"), "does not match its checksum"},
      {"another document", StoredFile::Seal("{\"seq\":\"one\"}"), "it does not read as"},
      {"a link in its place", "", "is a link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRaw(Main(), Stored({2, "second"}));
    // The old backup goes first: a link needs a free place, and WriteRaw would write through one
    // that was still there.
    std::filesystem::remove(Backup());
    if (c.bytes.empty()) {
      WriteRaw(elsewhere, Json({1, "first"}));
      std::filesystem::create_symlink(elsewhere, Backup());
    } else {
      WriteRaw(Backup(), c.bytes);
    }
    logs.Clear();

    NotesStorage store;
    // The main file decides the result; the state of the backup leads to a warning, not an error.
    EXPECT_EQ(store.LoadFile(), (Notes{2, "second"}));
    EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0u);
    ASSERT_EQ(logs.Count(platform::LogLevel::Warning), 1u);
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "The backup " + Backup().string() + " is damaged"));
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, c.reason));
    EXPECT_EQ(store.LoadFile(), (Notes{2, "second"}));
    EXPECT_EQ(logs.Count(platform::LogLevel::Warning), 1u) << "a later load of the process reads the backup again";
    if (c.bytes.empty()) {
      EXPECT_TRUE(std::filesystem::is_symlink(Backup()));
    } else {
      EXPECT_EQ(ReadRaw(Backup()), c.bytes);
    }
    Save(store, {3, "third"});
    // The sound main file takes the place of the damaged backup, so one save repairs the pair.
    EXPECT_EQ(ReadRaw(Backup()), Stored({2, "second"}));
    if (c.bytes.empty()) {
      EXPECT_EQ(ReadRaw(elsewhere), Json({1, "first"})) << "the save wrote through the link";
    }
  }
  // A sound backup is read without a word.
  logs.Clear();
  EXPECT_EQ(NotesStorage().LoadFile(), (Notes{3, "third"}));
  EXPECT_EQ(logs.Count(platform::LogLevel::Warning), 0u);
}

TEST_F(FileStorageTest, FilesOfOlderBuildsWithoutAChecksumStillLoad) {
  WriteRaw(Main(), Json({2, "second"}));
  WriteRaw(Backup(), Json({1, "first"}));
  NotesStorage store;
  EXPECT_EQ(store.LoadFile(), (Notes{2, "second"}));
  Save(store, {3, "third"});
  EXPECT_EQ(ReadRaw(Main()), Stored({3, "third"}));
  // The old main file moves over as it was, still without a checksum line; only the newly written
  // document gets one.
  EXPECT_EQ(ReadRaw(Backup()), Json({2, "second"}));
  std::filesystem::remove(Main());
  EXPECT_EQ(NotesStorage().LoadFile(), (Notes{2, "second"}));
  // A missing main file with a readable backup is not an error either.
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0u);
}

// Such a file would be damage at the next start: the last good one stays instead.
TEST_F(FileStorageTest, ASaveLargerThanTheStoreHoldsIsRefused) {
  NotesStorage store;
  Save(store, {1, "first"});
  // The text alone is as long as the limit, so with the JSON around it the document is over.
  Save(store, {2, std::string(FileStorageBase::kDefaultMaxFileBytes, 'x')});
  // The error is there without a Step, unlike the one for a failed write in
  // FailedSaveIsReportedOnTheMainThread.
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "NotesStorage to file storage! the document takes"));
  EXPECT_EQ(NotesStorage().LoadFile(), (Notes{1, "first"}));
}

TEST_F(FileStorageTest, MissingMainFileLoadsTheBackupAndKeepsIt) {
  WriteRaw(Backup(), Json({1, "first"}));
  NotesStorage store;
  EXPECT_EQ(store.LoadFile(), (Notes{1, "first"}));
  // The load must not treat this as a first start, which would leave an empty pair and lose the
  // only copy.
  EXPECT_EQ(ReadRaw(Backup()), Json({1, "first"}));
}

TEST_F(FileStorageTest, BothFilesBrokenGiveNothingWithBothErrors) {
  WriteRaw(Main(), "{");
  WriteRaw(Backup(), "}");
  NotesStorage store;
  // Neither file parses, so the load returns nothing and does not throw. Each file gets its own
  // error line; the word "backup" tells them apart.
  EXPECT_FALSE(store.LoadFile().has_value());
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "NotesStorage from file storage!"));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "NotesStorage backup from file storage!"));
  EXPECT_EQ(ReadRaw(Backup()), "}");  // a load never empties the backup
}

TEST_F(FileStorageTest, LegacySettingsEntryMovesIntoTheFile) {
  QFPlayerPrefs::SetPref(NotesStorage::kKey, Json({7, "legacy"}));
  // Cleared so that the dirty flag checked below can only come from the move.
  QFPlayerPrefs::SetIsDirty(false);

  auto store = NotesStorage::Create<NotesStorage>();
  // Create has already done the move: the file is there before any load.
  EXPECT_EQ(ReadRaw(Main()), Stored({7, "legacy"}));
  EXPECT_FALSE(KeyValueSettings::HasKey(NotesStorage::kKey));
  EXPECT_TRUE(QFPlayerPrefs::isDirty());
  // Removing the entry changes the settings too, and that change needs a save of its own;
  // otherwise the old entry would be back after a restart.
  EXPECT_TRUE(QFPlayerPrefs::Instance().saveThrottled->IsPending());
  EXPECT_EQ(store->LoadFile(), (Notes{7, "legacy"}));
  // The entry is gone, so there is nothing left to move.
  EXPECT_FALSE(store->Migrate());
}

TEST_F(FileStorageTest, ClearFilesRemovesEverything) {
  NotesStorage store;
  Save(store, {1, "a"});
  // The second save makes a backup, so there are two files to clear.
  Save(store, {2, "b"});
  // An entry left in the settings could be moved back into the file by a later Migrate, so
  // ClearFiles has to remove it as well.
  QFPlayerPrefs::SetPref(NotesStorage::kKey, "stale");
  store.ClearFiles();
  EXPECT_FALSE(std::filesystem::exists(Main()));
  EXPECT_FALSE(std::filesystem::exists(Backup()));
  EXPECT_FALSE(KeyValueSettings::HasKey(NotesStorage::kKey));
  EXPECT_FALSE(store.LoadFile().has_value());
  // The load after a clear behaves like a first start and creates the empty main file again.
  EXPECT_TRUE(std::filesystem::exists(Main()));
}

TEST_F(FileStorageTest, EncodedTextIsWrittenUnchanged) {
  NotesStorage store;
  // A string is taken as a document already encoded. Encoding it again would put it in quotes;
  // only the checksum line is added.
  store.SaveFile(std::string("{\"seq\":5,\"text\":\"raw\"}"));
  store.Flush();
  EXPECT_EQ(ReadRaw(Main()), StoredFile::Seal("{\"seq\":5,\"text\":\"raw\"}"));
}

TEST_F(FileStorageTest, FailedSaveIsReportedOnTheMainThread) {
  std::filesystem::create_directories(Main() / "in-the-way");  // the rename over it fails
  NotesStorage store;
  Save(store, {1, "a"});
  // The write has failed by now, but the log stays quiet until the main thread runs its next step.
  EXPECT_FALSE(logs.Contains("Could not save"));
  Step();  // the report comes back through the dispatcher
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "NotesStorage to file storage!"));
  EXPECT_EQ(TabValue("path"), Main().string());
}

TEST_F(FileStorageTest, CopiesGoToTheDownloadsFolder) {
  // The environment variable set below points the downloads folder here. The test does not create
  // the folder, so the first copy has to. The variable is removed at the end so later tests do not
  // see it.
  std::filesystem::path downloads = DataDir() / "Downloads";
  ::setenv("XDG_DOWNLOAD_DIR", downloads.c_str(), 1);
  NotesStorage store;
  store.SaveFileWithoutBackup({1, "one"}, "copy");
  store.SaveFileWithoutBackup({2, "two"}, "copy");
  // The first copy keeps copy.dat; later ones go to copy_old.dat, each over the last, so 1 and 3
  // remain and 2 is lost. Copies carry no checksum line and are on the disk without a Flush.
  store.SaveFileWithoutBackup({3, "three"}, "copy");
  EXPECT_EQ(ReadRaw(downloads / "copy.dat"), Json({1, "one"}));
  EXPECT_EQ(ReadRaw(downloads / "copy_old.dat"), Json({3, "three"}));

  // A name that leads out of the folder is logged as a failed save and not thrown, unlike a bad
  // key in LoadFile.
  store.SaveFileWithoutBackup({4, "four"}, "../escape");
  EXPECT_FALSE(std::filesystem::exists(DataDir() / "escape.dat"));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "NotesStorage to file storage!"));

  WriteRaw(DataDir() / "broken.dat", "x");
  // This moves the file: it is gone from the data folder afterwards, so the second call finds
  // nothing and only logs that.
  store.CopyOldErrorFile("broken");
  EXPECT_TRUE(std::filesystem::exists(downloads / "broken.dat"));
  EXPECT_FALSE(std::filesystem::exists(DataDir() / "broken.dat"));
  store.CopyOldErrorFile("broken");
  EXPECT_TRUE(logs.Contains("CopyOldErrorFile : old file not found!"));
  ::unsetenv("XDG_DOWNLOAD_DIR");
}

TEST_F(FileStorageTest, KeysCannotLeaveTheDataFolder) {
  EscapingStorage store;
  // The constructor accepts the key; the refusal comes when the load needs a path.
  EXPECT_THROW(store.LoadFile(), ArgumentException);
}

}  // namespace
}  // namespace Quenfold
