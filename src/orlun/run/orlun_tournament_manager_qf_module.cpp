/*
 * Ties the Orlun tournament manager and the player's store to the app's life: both are made at
 * start and released at close, and the dependency lists name the modules they rely on.
 */
#include "orlun/run/orlun_tournament_manager_qf_module.h"

#include "account/user/user_manager_qf_module.h"
#include "basement/basement_qf_module.h"
#include "core/modules/module_registry.h"
#include "orlun/run/orlun_tournament_manager.h"
#include "orlun/score/orlun_score_qf_module.h"
#include "orlun/storage/player_storage_orlun_cache_and_dxl.h"

namespace Quenfold {

namespace {
const ModuleRegistration<OrlunTournamentManagerQFModule> orlunTournamentManagerQfModuleRegistration;
}  // namespace

OrlunTournamentManagerQFModule::OrlunTournamentManagerQFModule() = default;
// Covers a module destroyed without a close; after one, both pointers are empty and the resets do
// nothing.
OrlunTournamentManagerQFModule::~OrlunTournamentManagerQFModule() { AtCloseApp(); }

std::vector<ModuleClass> OrlunTournamentManagerQFModule::GetDependencies() const {
  // The manager reads the score rules as it is made.
  return {ModuleClassOf<UserManagerQFModule>(), ModuleClassOf<OrlunScoreQFModule>()};
}

std::vector<ModuleClass> OrlunTournamentManagerQFModule::GetOptionalDependencies() const {
  return {ModuleClassOf<BasementQFModule>()};
}

void OrlunTournamentManagerQFModule::AtStartApp() {
  // Made before the store, so its listener is already waiting when the store announces itself.
  tournamentManager = std::make_unique<OrlunTournamentManager>();
  storage = std::make_unique<PlayerStorageOrlunCacheAndDXL>();
  ModuleLoaded(true);
}

void OrlunTournamentManagerQFModule::AtCloseApp() {
  // The manager points at the store, so it goes first.
  tournamentManager.reset();
  storage.reset();
}

}  // namespace Quenfold
