#pragma once

#include <cstdint>

#include "tournaments/base_tournament_manager.h"

namespace Quenfold {

class PlayerMatch;

// Stand-in: the classic tournament manager, as the quit confirmation reads it; the tournaments
// grow it.
class TournamentManager : public BaseTournamentManager {
 public:
  // The practice game, none outside one.
  ITournament* practiceModel = nullptr;
  // The pairing of the round played last; its local player is the user.
  PlayerMatch* lastPlayedMatch = nullptr;
  // The player against one opponent on one deal, before the first tournament.
  virtual void StartPracticeMatch() {}
  // Ends a running cooldown between tournaments.
  virtual void ResetCooldown() {}
  // Seconds left of the cooldown after a lost tournament; 0 when none runs.
  virtual std::int64_t GetCooldownSecondsRemained() { return 0; }
};

}  // namespace Quenfold
