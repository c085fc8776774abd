/*
 * Finds and reads asset files below one root folder. LoadText leaves the search to Locate, which
 * checks the path's shape before joining it to the root and touching the disk. The root may be
 * changed from any thread, so it is handed out as a copy made under its mutex.
 */
#include "platform/system/resources.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <system_error>
#include "qf_build_paths.h"

namespace platform {
namespace {

#ifndef QF_RESOURCES_DIR
#define QF_RESOURCES_DIR "resources"
#endif

std::mutex& RootMutex() {
  static std::mutex m;
  return m;
}

std::filesystem::path& RootPath() {
  static std::filesystem::path root = QF_RESOURCES_DIR;
  return root;
}

// Relative, and never climbing above the resources folder.
bool IsInside(const std::filesystem::path& relative) {
  if (relative.empty() || relative.has_root_path()) return false;
  // Counts how deep the path stands after each part: "a/../b" goes 1, 0, 1 and passes, "a/../../b"
  // reaches -1 and is refused. "a/.." ends at 0, the root itself, and is refused as well.
  int depth = 0;
  for (const auto& part : relative) {
    if (part == "..") {
      if (--depth < 0) return false;
    } else if (part != "." && !part.empty()) {
      ++depth;
    }
  }
  return depth > 0;
}

bool IsFile(const std::filesystem::path& p) {
  std::error_code ec;
  // An error while looking counts as no file instead of throwing.
  return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

std::optional<std::filesystem::path> Resources::Locate(std::string_view path) {
  const std::filesystem::path relative{std::string(path)};
  if (!IsInside(relative)) return std::nullopt;
  const std::filesystem::path base = Root() / relative;
  for (const char* suffix : {"", ".json", ".txt"}) {
    std::filesystem::path candidate = base;
    // Added to the name, not put in place of an extension: "a.b" is tried as "a.b.json".
    candidate += suffix;
    if (IsFile(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  const auto file = Locate(path);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // Only a read error fails here; an empty file gives an empty string, not nullopt.
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

void Resources::SetRoot(std::filesystem::path dir) {
  std::lock_guard lock(RootMutex());
  RootPath() = std::move(dir);
}

std::filesystem::path Resources::Root() {
  std::lock_guard lock(RootMutex());
  return RootPath();
}

void Resources::ResetForTests() { SetRoot(QF_RESOURCES_DIR); }

}  // namespace platform
