#pragma once

#include <cstdint>
#include <vector>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class Player;
class TournamentManager;
class TournamentManagerQFModule;

// Watches the app leave and come back while a tournament round runs: tells the round's end
// managers, arms the tournament cooldown while the user is away and clears it on return, and
// forfeits the round after an absence of more than `maxTimeToWaitInBg` seconds.
class ApplicationManager : public QFBehaviour {
 public:
  ~ApplicationManager() override;

  // The engine's pause callback: true when the app goes to the background, false when it returns.
  void OnApplicationPause(bool paused);

  std::int64_t timeAppWentToBg = 0;
  int maxTimeToWaitInBg = 900;
  TournamentManager* tournamentManager = nullptr;
  TournamentManagerQFModule* tournamentModule = nullptr;
  bool pauseWasSet = false;
  bool cooldownScreenOn = false;
  bool userWonTournament = false;
  bool attached = false;
  bool gameOn = false;
  std::vector<Player*> allPlayers;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Attach();
  bool CooldownApplies() const;
  void ResetCooldown();
  void Forfeit();

  int pauseListener_ = 0;
};

}  // namespace Quenfold
