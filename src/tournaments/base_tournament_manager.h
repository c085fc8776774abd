#pragma once

namespace Quenfold {

class ITournament;

// Stand-in: the running tournament, as the saved round reads it; the tournaments grow the manager. Announced
// with StickyChannel::ProviderRequestAsync<BaseTournamentManager>.
class BaseTournamentManager {
 public:
  virtual ~BaseTournamentManager() = default;
  // The running tournament, or none outside one.
  ITournament* tournamentModel = nullptr;
};

}  // namespace Quenfold
