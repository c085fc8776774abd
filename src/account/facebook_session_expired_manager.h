#pragma once

#include "core/util/exceptions.h"

namespace Quenfold {

// The session-expired prompt's manager, made and installed by the social-login module.
class FacebookSessionExpiredManager {
 public:
  // Raises "Wait for instance init!" before the module made it.
  static FacebookSessionExpiredManager& Instance() {
    if (instance_ == nullptr) throw Exception("Wait for instance init!");
    return *instance_;
  }
  static void SetInstance(FacebookSessionExpiredManager* instance) { instance_ = instance; }

  // The player has just logged in again from the session-expired prompt.
  bool userLoggedInFromSessionExpired = false;

 private:
  static inline FacebookSessionExpiredManager* instance_ = nullptr;
};

}  // namespace Quenfold
