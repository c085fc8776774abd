#pragma once

namespace Quenfold {

class RuntimeFeatureBundle;

// The leaderboard modals' templates (Orlun board, new-leaderboard menu, tournament board, win,
// lose and reward); the build's bundle has them from start-up.
void RegisterLeaderboardScreenTemplates(RuntimeFeatureBundle& bundle);

}  // namespace Quenfold
