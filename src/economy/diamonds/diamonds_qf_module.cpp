/*
 * Registers the diamonds module, waits for the timestamp module and owns the DiamondsManager from
 * app start to app close.
 */
#include "economy/diamonds/diamonds_qf_module.h"

#include "core/modules/module_registry.h"
#include "core/time/timestamp_qf_module.h"
#include "economy/diamonds/diamonds_manager.h"

namespace Quenfold {

namespace {
const ModuleRegistration<DiamondsQFModule> diamondsQfModuleRegistration;
}  // namespace

DiamondsQFModule::DiamondsQFModule() = default;
DiamondsQFModule::~DiamondsQFModule() { AtCloseApp(); }

// Balances carry update times, so the clock comes first.
std::vector<ModuleClass> DiamondsQFModule::GetDependencies() const { return {ModuleClassOf<TimestampQFModule>()}; }

void DiamondsQFModule::AtStartApp() {
  // When switched off, no manager is made, yet the module still reports itself loaded below.
  if (enabled.AsBool()) diamondsManager = std::make_unique<DiamondsManager>(this);
  ModuleLoaded(true);
}

// Also called by the destructor; resetting an already empty pointer does nothing, so closing twice
// is fine.
void DiamondsQFModule::AtCloseApp() { diamondsManager.reset(); }

}  // namespace Quenfold
