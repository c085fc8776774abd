#pragma once

#include <optional>
#include <string>

#include "core/base/qf_model.h"

namespace Quenfold {

// The social-network id a native bridge holds; none where there is no bridge (Android).
class FacebookIDNativeBridge {
 public:
  static std::optional<std::string> QFFacebookID();
};

// The installation's id, a GUID made once and kept in the settings, and the time of its first
// registration, from which the player's lifetime in days is counted.
class QFSessionID : public QFModel {
 public:
  static constexpr const char* uuidKey = "qfsid";
  static constexpr const char* firstRegisterDateForQFSessionId = "firstRegisterDateForQFSessionId";
  // The file an older version kept the id in, directly under the persistent data folder.
  static constexpr const char* kLegacyFileName = "qfsid";

  // The stored id, or a new one.
  static std::string Get();
  // Makes and stores a new id (the legacy file's first line when there is one) with the current
  // time, and announces a lifetime of 0 days.
  static std::string Generate();
  // Whole days since the first registration.
  static int GetUserLifetime();
  static std::string GetWebGLFacebookID();
  static void DebugResetLifetime() {}

  // A random GUID in its 36-character lower-case form.
  static std::string NewGuid();
};

}  // namespace Quenfold
