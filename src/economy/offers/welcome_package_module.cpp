/*
 * Registers the welcome package module and, at app start, builds its manager from the configured
 * hour limit if the module is enabled. The manager lives until the app closes or the module is
 * destroyed.
 */
#include "economy/offers/welcome_package_module.h"

#include <memory>

#include "account/dxl_qf_module.h"
#include "core/modules/module_registry.h"
#include "economy/gifts/welcome_package_manager.h"
#include "ui/ftue_qf_module.h"

namespace Quenfold {

namespace {
const ModuleRegistration<WelcomePackageModule> welcomePackageModuleRegistration;
}  // namespace

WelcomePackageModule::WelcomePackageModule() = default;
WelcomePackageModule::~WelcomePackageModule() { AtCloseApp(); }

std::vector<ModuleClass> WelcomePackageModule::GetDependencies() const {
  return {ModuleClassOf<DXLQFModule>(), ModuleClassOf<FtueQFModule>()};
}

void WelcomePackageModule::AtStartApp() {
  if (enabled.AsBool()) {
    WelcomePackageSettings settings;
    settings.maxHoursAfterRegister = max_hours_after_register.AsFloat();
    manager = std::make_unique<WelcomePackageManager>(settings);
  }
  // Reported when disabled as well; GetWelcomePackageManager() then returns null, so callers have
  // to check it.
  ModuleLoaded(true);
}

void WelcomePackageModule::AtCloseApp() { manager.reset(); }

}  // namespace Quenfold
