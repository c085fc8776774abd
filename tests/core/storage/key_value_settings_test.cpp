#include "core/storage/key_value_settings.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <system_error>

#include "core/storage/file_storage_tab.h"
#include "core/storage/stored_file.h"
#include "platform/system/application.h"
#include "platform/system/crash_reporter.h"
#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

using Settings = KeyValueSettings;

class KeyValueSettingsTest : public StorageTest {
 protected:
  std::filesystem::path Main() const { return DataDir() / Settings::kFileName; }
  std::filesystem::path Backup() const { return DataDir() / Settings::kBackupFileName; }

  static void WriteRaw(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  // Two saves, so the main file holds "generation" 2 and the backup generation 1.
  void SaveTwoGenerations() {
    Settings::SetInt("generation", 1);
    Settings::Save();
    Settings::Flush();  // saves asked for together may be merged into the last one
    Settings::SetInt("generation", 2);
    Settings::Save();
    Settings::Flush();
    ResetStores();
  }
};

TEST_F(KeyValueSettingsTest, OneEntryPerKeyWhateverItsType) {
  Settings::SetInt("k", 4);
  Settings::SetString("k", "text");
  EXPECT_EQ(Settings::GetInt("k", -1), -1);
  EXPECT_EQ(Settings::GetString("k"), "text");
  EXPECT_EQ(Settings::GetFloat("k", 1.5f), 1.5f);
  Settings::DeleteKey("k");
  EXPECT_FALSE(Settings::HasKey("k"));
}

TEST_F(KeyValueSettingsTest, SaveKeepsThePreviousFileAsBackup) {
  SaveTwoGenerations();
  EXPECT_EQ(Settings::GetInt("generation"), 2);
  std::filesystem::remove(Main());
  ResetStores();
  EXPECT_EQ(Settings::GetInt("generation"), 1);
}

TEST_F(KeyValueSettingsTest, BrokenMainFileFallsBackToTheBackup) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"truncated", "{\"int\":{\"generation\":2},\"str"},
      {"garbage", std::string("\x00\xff\x13garbage", 10)},
      {"not an object", "[1,2,3]"},
      {"section of the wrong kind", "{\"int\":[1]}"},
      {"entry of the wrong kind", "{\"int\":{\"generation\":\"two\"}}"},
      // Parsable, but not what a save writes: taking them as good would lose the backup.
      {"empty object", "{}"},
      {"one section only", "{\"int\":{}}"},
      {"misspelt section", "{\"int\":{},\"float\":{},\"strings\":{}}"},
      {"key in two sections", "{\"int\":{\"generation\":2},\"float\":{},\"string\":{\"generation\":\"2\"}}"},
      {"unsigned beyond the int range", "{\"int\":{\"generation\":18446744073709551615},\"float\":{},\"string\":{}}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveTwoGenerations();
    WriteRaw(Main(), c.bytes);
    platform::CrashReporter::ClearTab(kFileStorageTab);
    logs.Clear();
    EXPECT_EQ(Settings::GetInt("generation"), 1);
    if (!c.bytes.empty()) {
      EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Could not load settings"));
      EXPECT_EQ(TabValue("path"), Main().string());
      EXPECT_FALSE(TabValue("error").empty());
    }
    // The next save makes a good main file and keeps the good backup.
    Settings::SetInt("generation", 3);
    Settings::Save();
    Settings::Flush();
    ResetStores();
    EXPECT_EQ(Settings::GetInt("generation"), 3);
    std::filesystem::remove(Main());
    ResetStores();
    EXPECT_EQ(Settings::GetInt("generation"), 1);
    std::filesystem::remove(Backup());
    ResetStores();
  }
}

// Damage that still reads as JSON, or that would take the start's memory and time: the main file
// is kept aside (never read again, never made the backup), the backup is read, and one error line
// says why.
TEST_F(KeyValueSettingsTest, ADamagedMainFileIsKeptAsideAndTheBackupRead) {
  struct Case {
    const char* name;
    std::string from, to;  // the change to the saved file; no `from`: the file is `to`
    const char* reason;
  };
  const std::string legacy = "{\"int\":{\"generation\":2},\"float\":{},\"string\":{}}";
  const Case cases[] = {
      {"a flipped bit in a number", "\"generation\":2", "\"generation\":3", "does not match its checksum"},
      {"a flipped bit in a key", "\"generation\"", "\"generatioo\"", "does not match its checksum"},
      {"a flipped bit in the checksum line", "#crc32", "#crc22", "checksum line is damaged"},
      {"larger than the game ever writes", "", legacy + std::string(Settings::kMaxFileBytes, ' '),
       "larger than the 4194304 bytes"},
      {"nested too deep", "", std::string(1 << 20, '['), "nested deeper than 64 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveTwoGenerations();
    std::string bytes = c.to;
    if (!c.from.empty()) {
      std::ifstream in(Main(), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
      ASSERT_NE(bytes.find(c.from), std::string::npos);
      bytes.replace(bytes.find(c.from), c.from.size(), c.to);
    }
    WriteRaw(Main(), bytes);
    logs.Clear();

    EXPECT_EQ(Settings::GetInt("generation"), 1);
    EXPECT_FALSE(Settings::HasKey("generatioo"));
    EXPECT_EQ(logs.Count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, c.reason));
    EXPECT_FALSE(std::filesystem::exists(Main()));
    const auto kept = KeptAside(Settings::kFileName);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "kept as " + kept[0].string()));
    EXPECT_EQ(std::filesystem::file_size(kept[0]), bytes.size());

    Settings::SetInt("generation", 3);
    Settings::Save();
    Settings::Flush();
    std::filesystem::remove(Main());
    ResetStores();
    EXPECT_EQ(Settings::GetInt("generation"), 1);  // the backup was kept
    std::filesystem::remove(kept[0]);
    std::filesystem::remove(Backup());
    ResetStores();
  }
}

// The backup is read only when the main file fails: damage to it is told beside a main file
// that reads well, with one warning, and the load leaves it as it is.
TEST_F(KeyValueSettingsTest, ADamagedBackupBesideAGoodMainFileIsTold) {
  SaveTwoGenerations();
  std::string bytes;
  {
    std::ifstream in(Backup(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_NE(bytes.find("\"generation\":1"), std::string::npos);
  bytes.replace(bytes.find("\"generation\":1"), 14, "\"generation\":7");
  WriteRaw(Backup(), bytes);
  logs.Clear();

  EXPECT_EQ(Settings::GetInt("generation"), 2);
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0u);
  ASSERT_EQ(logs.Count(platform::LogLevel::Warning), 1u);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "The settings backup " + Backup().string() + " is damaged"));
  EXPECT_EQ(std::filesystem::file_size(Backup()), bytes.size());
}

TEST_F(KeyValueSettingsTest, FilesOfOlderBuildsWithoutAChecksumStillLoad) {
  WriteRaw(Main(), "{\"int\":{\"generation\":2},\"float\":{},\"string\":{}}");
  WriteRaw(Backup(), "{\"int\":{\"generation\":1},\"float\":{},\"string\":{}}");
  EXPECT_EQ(Settings::GetInt("generation"), 2);
  Settings::SetInt("generation", 3);
  Settings::Save();
  Settings::Flush();
  std::ifstream in(Main(), std::ios::binary);
  const std::string saved(std::istreambuf_iterator<char>(in), {});
  EXPECT_TRUE(saved.starts_with(StoredFile::kChecksumPrefix)) << saved;
  std::filesystem::remove(Main());
  ResetStores();
  EXPECT_EQ(Settings::GetInt("generation"), 2);  // the older build's file became the backup
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0u);
}

// Such a file would be damage at the next start: the last good one stays instead.
TEST_F(KeyValueSettingsTest, ASaveLargerThanASettingsFileHoldsIsRefused) {
  SaveTwoGenerations();
  Settings::SetString("huge", std::string(Settings::kMaxFileBytes, 'x'));
  Settings::Save();
  Settings::Flush();
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "a settings file may hold"));
  ResetStores();
  EXPECT_EQ(Settings::GetInt("generation"), 2);
  EXPECT_FALSE(Settings::HasKey("huge"));
}

TEST_F(KeyValueSettingsTest, BothFilesBrokenStartsEmptyWithAnError) {
  WriteRaw(Main(), "{{{");
  WriteRaw(Backup(), "}}}");
  EXPECT_FALSE(Settings::HasKey("generation"));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "starting empty"));
  EXPECT_EQ(TabValue("backupPath"), Backup().string());
}

TEST_F(KeyValueSettingsTest, FloatsRoundTripExactly) {
  const float values[] = {0.1f, -3.5e-12f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  for (std::size_t i = 0; i < std::size(values); ++i) Settings::SetFloat("f" + std::to_string(i), values[i]);
  Settings::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  Settings::Save();
  ResetStores();
  for (std::size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(Settings::GetFloat("f" + std::to_string(i)), values[i]);
  EXPECT_TRUE(std::isnan(Settings::GetFloat("nan")));
}

TEST_F(KeyValueSettingsTest, ATextThatIsNotUtf8IsSavedWithReplacementCharacters) {
  Settings::SetString("name", std::string("caf\xe9 ok"));
  Settings::SetInt("kept", 3);
  Settings::Save();
  Settings::Flush();
  ResetStores();
  EXPECT_EQ(Settings::GetString("name"), "caf\xef\xbf\xbd ok");
  EXPECT_EQ(Settings::GetInt("kept"), 3) << "the rest of the file is saved too";
}

TEST_F(KeyValueSettingsTest, UnsavedChangesAreWrittenOnQuit) {
  Settings::SetInt("late", 7);
  platform::Application::SimulateQuit();
  EXPECT_TRUE(std::filesystem::exists(Main()));
  ResetStores();
  EXPECT_EQ(Settings::GetInt("late"), 7);
}

TEST_F(KeyValueSettingsTest, WriteFailureIsReportedNotThrown) {
  // A folder put in the file's place once the settings are loaded makes every write fail: the
  // rename over it does. (One there at the load is damage, kept aside.)
  EXPECT_EQ(Settings::GetInt("x"), 0);
  std::filesystem::create_directories(Main() / "in-the-way");
  Settings::SetInt("x", 1);
  Settings::Save();
  Settings::Flush();
  Step();
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Could not save settings"));
  EXPECT_EQ(TabValue("path"), Main().string());
  EXPECT_EQ(Settings::GetInt("x"), 1);
}

// A static object may reset the settings while the program exits, after the settings' own
// statics would be gone (a benchmark's data folder does).
TEST(KeyValueSettingsAtExit, AResetWhileTheProgramExitsIsSafe) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, where nothing made the store yet
  EXPECT_EXIT(
      {
        static char folder[] = "/tmp/qf-exit-XXXXXX";
        if (::mkdtemp(folder) == nullptr) std::_Exit(2);
        platform::Application::SetPersistentDataPath(folder);
        // Registered before the store exists, so it runs after the store's statics are destroyed.
        std::atexit([] {
          Settings::ResetForTests();
          std::error_code ignored;
          std::filesystem::remove_all(folder, ignored);
        });
        Settings::SetInt("x", 1);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Quenfold
