/*
 * Chooses the folder for stored data, asking the platform first and falling back to the external
 * storage path from DeviceFacts.
 */
#include "core/storage/storage_path.h"

#include "core/storage/device_facts.h"
#include "platform/system/application.h"
#include "qf_build_paths.h"

namespace Quenfold {

std::string StoragePath::persistentDataPath() {
  std::string path = platform::Application::PersistentDataPath().string();
  if (!path.empty()) return path;
  // The trimming below stops at one character, so "/data//" becomes "/data" while a bare "/" stays
  // the root.
  path = AndroidPersistentDataPath::GetExternalStoragePath();
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string StoragePath::dataPath() { return QF_RESOURCES_DIR; }

std::string AndroidPersistentDataPath::GetExternalStoragePath() { return DeviceFacts::Current().ExternalStoragePath(); }
std::string AndroidPersistentDataPath::GetInternalStoragePath() { return DeviceFacts::Current().InternalStoragePath(); }

}  // namespace Quenfold
