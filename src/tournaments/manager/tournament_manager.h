#pragma once

#include "tournaments/base_tournament_manager.h"

namespace Quenfold {

// Stand-in: the classic tournament manager, as the quit confirmation reads it; the tournaments
// grow it.
class TournamentManager : public BaseTournamentManager {
 public:
  // The practice game, none outside one.
  ITournament* practiceModel = nullptr;
};

}  // namespace Quenfold
