#include "economy/magic/magic_qf_module.h"

#include "core/modules/module_registry.h"
#include "core/time/timestamp_qf_module.h"
#include "economy/magic/magic_manager.h"

namespace Quenfold {

namespace {
const ModuleRegistration<MagicQFModule> registration;
}  // namespace

MagicQFModule::MagicQFModule() = default;
MagicQFModule::~MagicQFModule() { AtCloseApp(); }

// Balances carry update times, so the clock comes first.
std::vector<ModuleClass> MagicQFModule::GetDependencies() const { return {ModuleClassOf<TimestampQFModule>()}; }

void MagicQFModule::AtStartApp() {
  magicManager = std::make_unique<MagicManager>(*this);
  ModuleLoaded(true);
}

void MagicQFModule::AtCloseApp() { magicManager.reset(); }

}  // namespace Quenfold
