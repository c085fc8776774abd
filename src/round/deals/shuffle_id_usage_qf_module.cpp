/*
 * Ties the usage manager's lifetime to the application's: it is built at start when the setting is
 * on and destroyed at close or with the module. ModuleLoaded(true) is called either way, so a
 * disabled module still counts as loaded.
 */
#include "round/deals/shuffle_id_usage_qf_module.h"

#include "core/modules/module_registry.h"
#include "net/web/web_request_qf_module.h"
#include "round/deals/shuffle_id_usage_manager.h"

namespace Quenfold {

namespace {
const ModuleRegistration<ShuffleIdUsageQFModule> shuffleIdUsageQfModuleRegistration;
}  // namespace

ShuffleIdUsageQFModule::ShuffleIdUsageQFModule() = default;
ShuffleIdUsageQFModule::~ShuffleIdUsageQFModule() { AtCloseApp(); }

std::vector<ModuleClass> ShuffleIdUsageQFModule::GetOptionalDependencies() const {
  return {ModuleClassOf<WebRequestQFModule>()};
}

void ShuffleIdUsageQFModule::AtStartApp() {
  if (enabled.AsBool()) manager = std::make_unique<ShuffleIDUsageManager>();
  ModuleLoaded(true);
}

void ShuffleIdUsageQFModule::AtCloseApp() { manager.reset(); }

}  // namespace Quenfold
