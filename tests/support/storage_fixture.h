#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/storage/db_helper.h"
#include "core/storage/device_facts.h"
#include "core/storage/file_storage.h"
#include "core/storage/file_storage_tab.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "core/storage/stored_file.h"
#include "platform/system/crash_reporter.h"
#include "support/core_fixture.h"

// A core test whose stores also start empty in the test's own data folder and are dropped (after
// their pending writes) before the folder goes away.
class StorageTest : public CoreTest {
 protected:
  StorageTest() { ResetStores(); }
  ~StorageTest() override { ResetStores(); }

  // Forgets every store in memory, as a restart of the process would.
  static void ResetStores() {
    Quenfold::QFPlayerPrefs::ResetForTests();
    Quenfold::KeyValueSettings::ResetForTests();
    Quenfold::DBHelper::ResetAllForTests();
    Quenfold::DeviceFacts::ResetForTests();
    Quenfold::ResetExternalPathCachesForTests();
  }

  // The copies of a damaged file kept aside in the data folder, oldest first.
  std::vector<std::filesystem::path> KeptAside(const std::string& fileName) const {
    std::vector<std::filesystem::path> copies;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(DataDir(), ignored)) {
      if (entry.path().filename().string().starts_with(fileName + Quenfold::StoredFile::kDamagedInfix)) {
        copies.push_back(entry.path());
      }
    }
    std::sort(copies.begin(), copies.end());
    return copies;
  }

  // A value of the "filestorage" crash-report tab; empty when absent.
  static std::string TabValue(const char* key) {
    for (const auto& [k, v] : platform::CrashReporter::Tab(Quenfold::kFileStorageTab)) {
      if (k == key) return v;
    }
    return {};
  }
};
