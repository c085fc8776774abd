#pragma once

#include <cstdint>

#include "core/modules/qf_module.h"

namespace Quenfold {

// Stand-in: the weekly tournament score and its multiplier, as the round's header views read
// them; the leaderboards grow it.
class LeaderboardTournamentScore {
 public:
  virtual ~LeaderboardTournamentScore() = default;
  // 1 outside a tournament round.
  virtual int GetCurrentRound() const { return 1; }
  // How much a won round raises the multiplier.
  virtual int GetMultiplierValueForRoundWin() const { return 1; }

  // The saved multiplier from before the last lost round; the keep-multiplier shop offers it back.
  virtual void ResetLatestScoreMultiplier() { latestScoreMultiplier = 1; }

  int scoreMultiplier = 1;
  int latestScoreMultiplier = 1;
  std::int64_t tournamentScore = 0;
};

// Stand-in: the tournament score's feature; the leaderboards grow it.
class LeaderboardTournamentScoreQFModule : public QFModule {
 public:
  LeaderboardTournamentScore* ldbTournamentScore = &ownScore_;

 private:
  LeaderboardTournamentScore ownScore_;
};

}  // namespace Quenfold
