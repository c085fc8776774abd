/*
 * At start, the `leaderboard_type` setting picks one matching pair: a kind provider and the
 * leaderboard manager that works with it. The module owns both and drops them at close, and the
 * pointers it hands out are null outside that span. A retired or unknown setting stops the start
 * with an exception, so the module does not report itself loaded.
 */
#include "leaderboards/manager/leaderboard_manager_qf_module.h"

#include <cstdint>
#include <string>

#include "core/modules/module_registry.h"
#include "account/dxl_qf_module.h"
#include "account/facebook/facebook_qf_module.h"
#include "core/util/exceptions.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/leaderboard_tournament_score.h"
#include "leaderboards/manager/leaderboard_manager.h"
#include "leaderboards/manager/leaderboard_manager_tournament.h"
#include "leaderboards/manager/leaderboard_tournament_rewards_qf_module.h"
#include "leaderboards/manager/leaderboard_types_managers.h"
#include "leaderboards/manager/orlun_leaderboard_manager.h"
#include "leaderboards/manager/orlun_leaderboard_rewards_qf_module.h"
#include "leaderboards/manager/orlun_leaderboard_type_manager.h"

namespace Quenfold {

namespace {

const ModuleRegistration<LeaderboardManagerQFModule> leaderboardManagerQfModuleRegistration;

}  // namespace

LeaderboardManagerQFModule::LeaderboardManagerQFModule() = default;
// AtCloseApp may already have run by now; resetting an empty pointer does nothing, so the second
// call does no harm.
LeaderboardManagerQFModule::~LeaderboardManagerQFModule() { AtCloseApp(); }

std::vector<ModuleClass> LeaderboardManagerQFModule::GetDependencies() const {
  // The account modules are named as required here, while the event, reward and score modules
  // below are optional.
  return {ModuleClassOf<DXLQFModule>(), ModuleClassOf<FacebookQFModule>()};
}

std::vector<ModuleClass> LeaderboardManagerQFModule::GetOptionalDependencies() const {
  return {ModuleClassOf<DashboardEventsManagerQFModule>(), ModuleClassOf<OrlunLeaderboardRewardsQFModule>(),
          ModuleClassOf<LeaderboardTournamentRewardsQFModule>(), ModuleClassOf<LeaderboardTournamentScoreQFModule>()};
}

void LeaderboardManagerQFModule::AtStartApp() {
  const std::string type = leaderboard_type.AsString();
  // The provider first: it announces itself, and the manager may take it at once.
  if (type == kDefaultType) {
    ldbTypesManager = std::make_unique<LeaderboardTypesManager>();
    leaderboardManager = std::make_unique<LeaderboardManager>();
  } else if (type == kOrlunType) {
    ldbTypesManager = std::make_unique<OrlunLeaderboardTypeManager>();
    leaderboardManager = DailyDXLLeaderboardManager::Create<OrlunLeaderboardManager>();
  } else if (type == kTournamentType) {
    ldbTypesManager = std::make_unique<LeaderboardTypesManagerTournament>();
    leaderboardManager = DailyDXLLeaderboardManager::Create<LeaderboardManagerTournament>();
  } else if (type == kInstantType) {
    // The retired name has its own branch, so its message differs from that for a misspelt
    // setting.
    throw Exception(kInstantRetired);
  } else {
    throw Exception(kUnknownType);
  }
  if (ldbTypesManager == nullptr) throw Exception(kNoTypesManager);
  if (leaderboardManager == nullptr) throw Exception(kNoManager);
  // Reached only with both objects in place, since each failure above throws first.
  ModuleLoaded(true);
}

void LeaderboardManagerQFModule::AtCloseApp() {
  // The manager goes first because it may still hold a pointer to the provider.
  leaderboardManager.reset();
  ldbTypesManager.reset();
}

}  // namespace Quenfold
