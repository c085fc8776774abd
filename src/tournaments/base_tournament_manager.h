#pragma once

#include <memory>

namespace Quenfold {

class IEndGameResult;
class ITournament;

// Stand-in: the running tournament, as the saved round reads it; the tournaments grow the manager. Announced
// with StickyChannel::ProviderRequestAsync<BaseTournamentManager>.
class BaseTournamentManager {
 public:
  virtual ~BaseTournamentManager() = default;
  // The running tournament, or none outside one.
  ITournament* tournamentModel = nullptr;
  // The result of the last round played, or none.
  virtual std::shared_ptr<IEndGameResult> GetGameResult() const { return nullptr; }
};

}  // namespace Quenfold
