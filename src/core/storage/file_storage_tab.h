#pragma once

#include <optional>
#include <string>

namespace Quenfold {

// The crash-report tab where the stores leave their last failure.
inline constexpr const char* kFileStorageTab = "filestorage";

// Clears the tab, then records "error", "path" and, when given, "backupPath".
void ReportToFileStorageTab(const std::string& error, const std::string& path,
                            const std::optional<std::string>& backupPath = std::nullopt);

}  // namespace Quenfold
