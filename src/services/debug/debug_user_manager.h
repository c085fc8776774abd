#pragma once

#include <string>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class DXLManager;
class UserManager;

// The user's developer commands in the debug menu: AI level, the social-login prompt, the cloud
// document's sync and the time sources of several features, and wiping every stored setting.
// The document commands come only with an enabled cloud document module.
class DebugUserManager : public QFBehaviour {
 public:
  static constexpr const char* kMagicBalanceLocalTime = "magic_balance_at_start_app_local_time";
  static constexpr const char* kOrderDataLocalTime = "order_data_manager_debug_local_time";
  static constexpr const char* kOrderDataMinutesReset = "order_data_manager_debug_minutes_reset";

  UserManager* userManager = nullptr;
  DXLManager* dxlManager = nullptr;

 protected:
  void Start() override;

 private:
  void Add(const std::string& name, std::function<void()> command);
  void SetLevel(int level);
};

}  // namespace Quenfold
