#pragma once

#include <cstdint>
#include <memory>

namespace Quenfold {

class IEndGameResult;
class IRoundPlayer;
class ITournament;

// Stand-in: the running tournament, as the saved round and the Orlun read it; the tournaments grow the manager. Announced
// with StickyChannel::ProviderRequestAsync<BaseTournamentManager>.
class BaseTournamentManager {
 public:
  virtual ~BaseTournamentManager() = default;
  // The running tournament, or none outside one.
  ITournament* tournamentModel = nullptr;
  // The result of the last finished round; none by default.
  virtual std::shared_ptr<IEndGameResult> GetGameResult() { return nullptr; }
  // The device's player of the running tournament; none by default.
  virtual IRoundPlayer* GetLocalPlayer() { return nullptr; }
  // The Unix second from which the cooldown between tournaments counts.
  virtual void SetCooldownTimeStarted(std::int64_t /*unixSeconds*/) {}
  // Ends the running tournament; quitFromTree: the player gave it up from its tree.
  virtual void EndTournament(bool /*userWon*/, bool /*quitFromTree*/) {}
};

}  // namespace Quenfold
