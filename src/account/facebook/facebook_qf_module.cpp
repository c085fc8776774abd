#include "account/facebook/facebook_qf_module.h"

#include "account/facebook/facebook_manager.h"
#include "account/facebook_session_expired_manager.h"
#include "account/user/user_manager_qf_module.h"
#include "core/modules/module_registry.h"

namespace Quenfold {

namespace {
const ModuleRegistration<FacebookQFModule> facebookQfModuleRegistration;
const ModuleRegistration<GPGSQFModule> gpgsRegistration;
}  // namespace

FacebookQFModule::FacebookQFModule() = default;
FacebookQFModule::~FacebookQFModule() { AtCloseApp(); }

std::vector<ModuleClass> FacebookQFModule::GetDependencies() const { return {ModuleClassOf<UserManagerQFModule>()}; }

void FacebookQFModule::AtStartApp() {
  if (!fbSessionExpiredManager) {
    fbSessionExpiredManager = std::make_unique<FacebookSessionExpiredManager>();
    FacebookSessionExpiredManager::SetInstance(fbSessionExpiredManager.get());
  }
  loadReported_ = false;
  facebookManager = std::make_unique<FacebookManager>(this, [this] {
    if (loadReported_) return;
    loadReported_ = true;
    ModuleLoaded(true);
  });
}

void FacebookQFModule::AtCloseApp() {
  facebookManager.reset();
  if (fbSessionExpiredManager) {
    FacebookSessionExpiredManager::SetInstance(nullptr);
    fbSessionExpiredManager.reset();
  }
}

}  // namespace Quenfold
