#pragma once

#include <memory>
#include <vector>

#include "analytics/round_tracking.h"

namespace Quenfold {

// The rounds of the current tournament, one record a round, for the trackers and the quests.
class TournamentTracking {
 public:
  void RoundStarted() { rounds.emplace_back(); }
  // Stored in the last record; nothing without one.
  void RoundFinished(std::shared_ptr<IEndGameResult> result) {
    if (!rounds.empty()) rounds.back().result = std::move(result);
  }
  const RoundTracking* GetLastRound() const { return rounds.empty() ? nullptr : &rounds.back(); }
  void Reset() { rounds.clear(); }
  // A draw followed by a win.
  bool WonRematch() const;
  // Every round won with all four kings or drawn; true for no rounds.
  bool FourKingAllRounds() const;

  std::vector<RoundTracking> rounds;
};

}  // namespace Quenfold
