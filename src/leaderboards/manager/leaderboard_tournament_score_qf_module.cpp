#include "core/modules/module_registry.h"
#include "leaderboards/leaderboard_tournament_score.h"

namespace Quenfold {

namespace {
const ModuleRegistration<LeaderboardTournamentScoreQFModule> registration;
}

}  // namespace Quenfold
