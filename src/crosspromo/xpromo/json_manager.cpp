/*
 * Reads, replaces and deletes the stored campaign document at the one path FilePath gives. File
 * errors inside the operations are raised as exceptions and caught in the same method, where they
 * end as a log entry.
 */
#include "crosspromo/xpromo/json_manager.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/util/logger.h"
#include "platform/system/application.h"

namespace Quenfold {

namespace {
namespace fs = std::filesystem;
}  // namespace

std::string JsonManager::FilePath() {
  return (platform::Application::PersistentDataPath() / "qfxp" / "data.json").string();
}

std::optional<std::string> JsonManager::Get() {
  const std::string path = FilePath();
  try {
    // Having no copy yet is normal and is not logged, unlike a file that exists but cannot be
    // opened.
    if (!fs::exists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open the file");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception& error) {
    Logger::Error("Failed to read data at " + path + ". " + error.what());
    return std::nullopt;
  }
}

void JsonManager::Save(const std::string& content) {
  const std::string path = FilePath();
  const std::string temporary = path + ".tmp";
  try {
    fs::create_directories(fs::path(path).parent_path());
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out.write(content.data(), static_cast<std::streamsize>(content.size()));
      // Flushed before the check, so a write error such as a full disk shows up while the old copy
      // is still in place.
      out.flush();
      if (!out) throw std::runtime_error("cannot write the file");
    }
    fs::rename(temporary, path);
  } catch (const std::exception& error) {
    // This form of remove reports instead of throwing, so the first error still reaches the log.
    std::error_code ignored;
    fs::remove(temporary, ignored);
    Logger::Error("Failed to save data at " + path + ". " + error.what());
  }
}

void JsonManager::Delete() {
  const std::string path = FilePath();
  try {
    fs::remove(path);
  } catch (const std::exception& error) {
    Logger::Error("Failed to delete data at " + path + ". " + error.what());
  }
}

}  // namespace Quenfold
