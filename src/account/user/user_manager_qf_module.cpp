/*
 * Builds the user manager and its login-time recorder at start-up and releases them at close or
 * destruction. If an instance already exists, the module creates neither object but still reports
 * itself loaded.
 */
#include "account/user/user_manager_qf_module.h"

#include "account/stats/user_login_times_manager.h"
#include "account/user/user_manager_setup.h"
#include "account/user_manager.h"
#include "core/modules/module_registry.h"

namespace Quenfold {

namespace {
const ModuleRegistration<UserManagerQFModule> userManagerQfModuleRegistration;
}  // namespace

UserManagerQFModule::UserManagerQFModule() = default;
// Closing may have happened before; resetting empty pointers does nothing.
UserManagerQFModule::~UserManagerQFModule() { AtCloseApp(); }

void UserManagerQFModule::AtStartApp() {
  if (!UserManager::HasInstance()) {
    if (manager_type.AsString() == kOrlunManagerType) {
      userManager = std::make_unique<OrlunUserManager>();
    } else {
      userManager = std::make_unique<UserManager>();
    }
    // Run makes the manager the instance, which the check below relies on.
    UserManagerSetup::Run(*userManager);
    loginTimesManager = std::make_unique<UserLoginTimesManager>();
  }
  if (!UserManager::HasInstance()) throw Exception("Could not create UserManager!");
  ModuleLoaded(true);
}

void UserManagerQFModule::AtCloseApp() {
  loginTimesManager.reset();
  userManager.reset();
}

}  // namespace Quenfold
