/*
 * Registers the module and owns the gift manager: AtStartApp makes it, AtCloseApp destroys it, and
 * the destructor goes through AtCloseApp too.
 */
#include "economy/daily/app_update_gift_manager_qf_module.h"

#include "account/dxl_qf_module.h"
#include "core/modules/module_registry.h"
#include "economy/daily/app_update_gift_manager.h"

namespace Quenfold {

namespace {
const ModuleRegistration<AppUpdateGiftManagerQFModule> appUpdateGiftManagerQfModuleRegistration;
}  // namespace

// Constructor and destructor are defined here because the unique_ptr needs AppUpdateGiftManager
// complete to delete it, and the header only declares it.
AppUpdateGiftManagerQFModule::AppUpdateGiftManagerQFModule() = default;
AppUpdateGiftManagerQFModule::~AppUpdateGiftManagerQFModule() { AtCloseApp(); }

std::vector<ModuleClass> AppUpdateGiftManagerQFModule::GetDependencies() const { return {ModuleClassOf<DXLQFModule>()}; }

void AppUpdateGiftManagerQFModule::AtStartApp() {
  manager = std::make_unique<AppUpdateGiftManager>(this);
  ModuleLoaded(true);
}

void AppUpdateGiftManagerQFModule::AtCloseApp() { manager.reset(); }

}  // namespace Quenfold
