#pragma once

#include <string>

#include "core/storage/db_helper.h"
#include "core/storage/device_facts.h"
#include "core/storage/file_storage.h"
#include "core/storage/file_storage_tab.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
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

  // A value of the "filestorage" crash-report tab; empty when absent.
  static std::string TabValue(const char* key) {
    for (const auto& [k, v] : platform::CrashReporter::Tab(Quenfold::kFileStorageTab)) {
      if (k == key) return v;
    }
    return {};
  }
};
