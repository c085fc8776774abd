#pragma once

#include <memory>

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"

namespace Quenfold {

class UserLoginTimesManager;
class UserManager;

// The user manager's module: makes the manager that `manager_type` names ("orlun" the Orlun one),
// unless one is already in place.
class UserManagerQFModule : public QFModule {
 public:
  static constexpr const char* kOrlunManagerType = "orlun";

  UserManagerQFModule();
  ~UserManagerQFModule() override;

  void AtStartApp() override;
  void AtCloseApp() override;

  QFModuleProperty manager_type{this, "manager_type", "default"};
  QFModuleProperty last_login_times_count{this, "last_login_times_count", 5};
  QFModuleProperty new_session_minimum_duration{this, "new_session_minimum_duration", 900};
  QFModuleProperty save_ad_id{this, "save_ad_id", true};

  std::unique_ptr<UserManager> userManager;
  // Made with the manager; counts the times of day the player logs in.
  std::unique_ptr<UserLoginTimesManager> loginTimesManager;
};

}  // namespace Quenfold
