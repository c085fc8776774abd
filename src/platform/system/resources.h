#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Read-only assets shipped with the game under resources/. Paths are relative, with '/'
// separators ("config/ConfigMain", "shuffle/classic"); a path that would leave the folder
// (absolute, or climbing with "..") finds nothing.
class Resources {
 public:
  // The file's text, trying the path as given, then with ".json", then with ".txt".
  static std::optional<std::string> LoadText(std::string_view path);
  // The file LoadText would read, when there is one.
  static std::optional<std::filesystem::path> Locate(std::string_view path);

  static void SetRoot(std::filesystem::path dir);
  static std::filesystem::path Root();
  static void ResetForTests();  // back to the build's resources folder
};

}  // namespace platform
