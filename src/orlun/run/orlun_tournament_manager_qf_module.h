#pragma once

#include <memory>
#include <vector>

#include "tournaments/base_tournament_manager_qf_module.h"

namespace Quenfold {

class OrlunTournamentManager;
class PlayerStorageOrlunCacheAndDXL;

// The Orlun game's tournament module: at start it makes the Orlun tournament manager, then the
// store of the player's run, each announcing itself; both live until the app closes.
class OrlunTournamentManagerQFModule : public BaseTournamentManagerQFModule {
 public:
  OrlunTournamentManagerQFModule();
  ~OrlunTournamentManagerQFModule() override;

  std::vector<ModuleClass> GetDependencies() const override;
  std::vector<ModuleClass> GetOptionalDependencies() const override;
  void AtStartApp() override;
  void AtCloseApp() override;

  OrlunTournamentManager* GetOrlunTournamentManager() const { return tournamentManager.get(); }
  PlayerStorageOrlunCacheAndDXL* GetPlayerStorageOrlunCacheAndDXL() const { return storage.get(); }

  std::unique_ptr<OrlunTournamentManager> tournamentManager;

 private:
  std::unique_ptr<PlayerStorageOrlunCacheAndDXL> storage;
};

}  // namespace Quenfold
