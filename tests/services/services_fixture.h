#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>

#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "platform/system/resources.h"
#include "services/localization/debug_language.h"
#include "services/localization/language.h"
#include "support/core_fixture.h"
#include "qf_build_paths.h"

// A core test whose settings start empty and whose localization service, debug flags and
// resources folder are the test's own.
class ServicesTest : public CoreTest {
 protected:
  ServicesTest() { ResetServices(); }
  ~ServicesTest() override { ResetServices(); }

  // Forgets what a restart of the process forgets; stored settings stay on disk.
  void Restart() {
    Quenfold::QFPlayerPrefs::Save(true);
    ResetServices();
    ResetCore();
  }

  // A resources folder holding the build's configuration assets and these files (paths relative
  // to it, "localization/EN.lang"), in place of the build's resources.
  void UseResources(const std::map<std::string, std::string>& files) {
    // With no temporary folder (a full disk) the path would be the checkout's own resources.
    if (DataDir().empty()) throw std::runtime_error("no temporary data folder for the test's resources");
    const std::filesystem::path root = DataDir() / "resources";
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    std::filesystem::create_directories(root / "localization");
    std::filesystem::copy(std::filesystem::path(QF_RESOURCES_DIR) / "config", root / "config",
                          std::filesystem::copy_options::recursive);
    for (const auto& [path, text] : files) {
      std::filesystem::create_directories((root / path).parent_path());
      std::ofstream(root / path, std::ios::binary) << text;
    }
    platform::Resources::SetRoot(root);
  }

 private:
  static void ResetServices() {
    Quenfold::Language::ResetForTests();
    Quenfold::DebugLanguage::ResetForTests();
    Quenfold::QFPlayerPrefs::ResetForTests();
    Quenfold::KeyValueSettings::ResetForTests();
  }
};
