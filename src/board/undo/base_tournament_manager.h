#pragma once

#include "board/model/game_klondike_base.h"

namespace Quenfold {

// The running tournament or practice game, as far as the saved round needs it.
class ITournament {
 public:
  virtual ~ITournament() = default;
  // The deal the round is played on.
  virtual ShuffleModel GetCurrentShuffle() const = 0;
};

// The running tournament manager, announced with StickyChannel::ProviderRequestAsync<BaseTournamentManager>.
class BaseTournamentManager {
 public:
  virtual ~BaseTournamentManager() = default;
  // The running tournament, or none outside one.
  ITournament* tournamentModel = nullptr;
};

}  // namespace Quenfold
