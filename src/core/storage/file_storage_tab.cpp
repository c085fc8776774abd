/*
 * Keeps only the latest failure in one crash-report tab: clearing first stops a backup path from
 * an earlier report standing beside an error that has none.
 */
#include "core/storage/file_storage_tab.h"

#include "platform/system/crash_reporter.h"

namespace Quenfold {

void ReportToFileStorageTab(const std::string& error, const std::string& path,
                            const std::optional<std::string>& backupPath) {
  platform::CrashReporter::ClearTab(kFileStorageTab);
  platform::CrashReporter::AddToTab(kFileStorageTab, "error", error);
  platform::CrashReporter::AddToTab(kFileStorageTab, "path", path);
  if (backupPath) platform::CrashReporter::AddToTab(kFileStorageTab, "backupPath", *backupPath);
}

}  // namespace Quenfold
