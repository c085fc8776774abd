#pragma once

#include <string>

namespace Quenfold {

// The folders the stores write into.
class StoragePath {
 public:
  // The platform's persistent data folder; when the platform has none, the external storage
  // folder the storage-path plug-in reports, without a trailing "/".
  static std::string persistentDataPath();
  // The folder of the application's own content.
  static std::string dataPath();
};

// The game's own Android storage-path plug-in. Errors of the bridge reach the caller.
class AndroidPersistentDataPath {
 public:
  static std::string GetExternalStoragePath();
  static std::string GetInternalStoragePath();
};

}  // namespace Quenfold
