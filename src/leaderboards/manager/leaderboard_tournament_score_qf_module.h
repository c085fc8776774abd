#pragma once

#include "core/modules/qf_module.h"

namespace Quenfold {

// Stand-in: the module of the tournament score multiplier; the leaderboard nodes only ask whether
// the build has it. The leaderboards grow it.
class LeaderboardTournamentScoreQFModule : public QFModule {};

}  // namespace Quenfold
