#pragma once

#include <optional>
#include <string>

namespace Quenfold {

// The device's copy of the last campaign document from the server, "<data folder>/qfxp/data.json",
// kept exactly as received. Errors are logged and count as no copy.
class JsonManager {
 public:
  static std::string FilePath();
  static std::optional<std::string> Get();
  // Written beside and moved over the old copy, so a crash while saving keeps the old copy whole.
  static void Save(const std::string& content);
  static void Delete();
};

}  // namespace Quenfold
