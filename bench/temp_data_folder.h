#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "core/storage/key_value_settings.h"
#include "platform/system/application.h"

// A data folder of the benchmark's own, so its settings never reach the player's; removed at the end.
struct TempDataFolder {
  TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qf-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    platform::Application::SetPersistentDataPath(path);
  }
  ~TempDataFolder() {
    Quenfold::KeyValueSettings::ResetForTests();
    std::error_code ignored;
    if (!path.empty() && path.is_absolute()) std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};
