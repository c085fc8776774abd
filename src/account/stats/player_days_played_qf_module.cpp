/*
 * Creates the days-played counter that the backend property selects, and registers the module that
 * owns it. Start-up compares the property's text with two exact names, builds the matching counter
 * and only then reports the module as loaded.
 */
#include "account/stats/player_days_played_qf_module.h"

#include "account/dxl_qf_module.h"
#include "account/stats/player_days_played.h"
#include "core/modules/module_registry.h"
#include "core/util/exceptions.h"

namespace Quenfold {

namespace {
const ModuleRegistration<PlayerDaysPlayedQFModule> playerDaysPlayedQfModuleRegistration;
}  // namespace

PlayerDaysPlayedQFModule::PlayerDaysPlayedQFModule() = default;
PlayerDaysPlayedQFModule::~PlayerDaysPlayedQFModule() = default;

// The cloud document module starts first when the build has it; the local counter needs none.
std::vector<ModuleClass> PlayerDaysPlayedQFModule::GetOptionalDependencies() const { return {ModuleClassOf<DXLQFModule>()}; }

void PlayerDaysPlayedQFModule::AtStartApp() {
  const std::string backend = player_days_played_backend.AsString();
  if (backend == "local") {
    counter_ = std::make_unique<PlayerDaysPlayedLocal>();
  } else if (backend == "dxl") {
    counter_ = std::make_unique<PlayerDaysPlayedDXL>();
  } else {
    // The comparison is case-sensitive, so "Local" ends here too. Throwing leaves counter_ as it
    // was and skips ModuleLoaded.
    throw InvalidOperationException(kUnknown + backend);
  }
  ModuleLoaded(true);
}

}  // namespace Quenfold
