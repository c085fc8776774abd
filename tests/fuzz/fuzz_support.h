#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/system/application.h"
#include "platform/system/log_sink.h"

// What every fuzz target shares: the input as text, a data folder of the process's own that each
// input starts empty, a quiet log, and the check that turns a broken promise into a finding.
namespace QuenfoldFuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input split at its first NUL byte (which no JSON text holds): the main file and, when
// there is a NUL, the backup.
inline std::pair<std::string, std::optional<std::string>> MainAndBackup(std::string_view input) {
  const std::size_t nul = input.find('\0');
  if (nul == std::string_view::npos) return {std::string(input), std::nullopt};
  return {std::string(input.substr(0, nul)), std::string(input.substr(nul + 1))};
}

// The input split at every NUL byte: one part per file or entry a target reads.
inline std::vector<std::string> Parts(std::string_view input) {
  std::vector<std::string> parts;
  for (std::size_t at = 0;;) {
    const std::size_t nul = input.find('\0', at);
    parts.emplace_back(input.substr(at, nul == std::string_view::npos ? std::string_view::npos : nul - at));
    if (nul == std::string_view::npos) return parts;
    at = nul + 1;
  }
}

// A promise the reader broke: libFuzzer keeps the input that did it.
[[noreturn]] inline void Broken(const std::string& promise) {
  std::fprintf(stderr, "Broken promise: %s\n", promise.c_str());
  std::abort();
}
inline void Check(bool kept, const std::string& promise) {
  if (!kept) Broken(promise);
}

inline std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}
inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// After a save from a store that read `main` and `backup`: the backup is the old backup, or the
// old main file when that was the file read, which `readsAsLoaded` (asked with the main file
// gone) confirms. A damaged main file must never become the backup.
template <class ReadsAsLoaded>
void CheckBackupAfterSave(const std::filesystem::path& mainPath, const std::filesystem::path& backupPath,
                          const std::string& main, const std::optional<std::string>& backup,
                          ReadsAsLoaded&& readsAsLoaded) {
  const std::optional<std::string> backupAfter = ReadFile(backupPath);
  if (backupAfter == backup) return;
  Check(backupAfter == main, "the backup is the old backup or the old main file");
  std::filesystem::remove(mainPath);
  Check(readsAsLoaded(), "a main file made the backup is one that reads as what was loaded");
}

// The process's data folder, in memory where the machine has /dev/shm (saves flush every file),
// made once and emptied for each input.
class DataFolder {
 public:
  static const std::filesystem::path& Path() {
    static const std::filesystem::path path = Make();
    return path;
  }
  static void Empty() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(Path(), ignored)) {
      std::filesystem::remove_all(entry.path(), ignored);
    }
  }

 private:
  static std::filesystem::path Make() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                               : std::filesystem::temp_directory_path();
    std::filesystem::path path = base / ("quenfold-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    platform::Application::SetPersistentDataPath(path);
    // The folder goes with the process.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Path(), ignored);
    });
    return path;
  }
};

// One input's run: an empty data folder and the log kept from stderr.
struct Run {
  Run() {
    DataFolder::Empty();
    platform::Application::SetPersistentDataPath(DataFolder::Path());
  }
  platform::LogSink::Capture logs;
};

}  // namespace QuenfoldFuzz
