#include "account/user/user_manager_qf_module.h"

#include "account/user_manager.h"
#include "core/modules/module_registry.h"

namespace Quenfold {

namespace {
const ModuleRegistration<UserManagerQFModule> registration;
}  // namespace

UserManagerQFModule::UserManagerQFModule() = default;
UserManagerQFModule::~UserManagerQFModule() { AtCloseApp(); }

void UserManagerQFModule::AtStartApp() {
  if (!UserManager::HasInstance()) {
    userManager = std::make_unique<UserManager>();
    UserManager::SetInstance(userManager.get());
  }
  ModuleLoaded(true);
}

void UserManagerQFModule::AtCloseApp() { userManager.reset(); }

}  // namespace Quenfold
