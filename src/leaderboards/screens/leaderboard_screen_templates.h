#pragma once

#include <optional>

namespace Quenfold {

class RuntimeFeatureBundle;

// The leaderboard modals' templates (Orlun board, new-leaderboard menu, tournament board, win,
// lose and reward); the build's bundle has them from start-up. The lose modal is the one with the
// quests and balances when `loseWithQuests` says so, else when the build has the piggy bank on.
void RegisterLeaderboardScreenTemplates(RuntimeFeatureBundle& bundle, std::optional<bool> loseWithQuests = std::nullopt);

}  // namespace Quenfold
