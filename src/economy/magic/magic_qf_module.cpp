#include "economy/magic/magic_qf_module.h"

#include "account/dxl_qf_module.h"
#include "core/modules/module_registry.h"
#include "core/time/timestamp_qf_module.h"
#include "economy/magic/magic_manager.h"

namespace Quenfold {

namespace {
const ModuleRegistration<MagicQFModule> magicQfModuleRegistration;

// The document manager restores balances from the document, so the magic keeper is there first.
const bool documentAfterMagic = [] {
  DXLQFModule::StartAfter().push_back(ModuleClassOf<MagicQFModule>());
  return true;
}();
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
