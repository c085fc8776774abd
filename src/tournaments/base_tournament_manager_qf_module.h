#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"
#include "core/storage/qf_db_module.h"
#include "tournaments/base_tournament_manager.h"

namespace Quenfold {

// The common base of the tournament managers' modules: a build holds one of them.
class BaseTournamentManagerQFModule : public QFModule {
 public:
  // Both managers' modules answer to the base's name, so remote values and lookups by that name
  // reach whichever the build holds; lookups by their own class still find each.
  std::string Slug() const override { return "BaseTournamentManagerQFModule"; }

 protected:
  BaseTournamentManagerQFModule() = default;
};

// The knockout tournaments' module: its settings, and the manager it makes at start-up. It stays
// inline, as the screens of earlier layers look it up; the manager's own layer fills the factory.
class TournamentManagerQFModule : public BaseTournamentManagerQFModule {
 public:
  using ManagerFactory = std::unique_ptr<BaseTournamentManager> (*)(TournamentManagerQFModule& module);

  TournamentManagerQFModule() = default;
  ~TournamentManagerQFModule() override { AtCloseApp(); }

  QFModuleProperty cooldown_time_seconds_to_wait{this, "cooldown_time_seconds_to_wait", 900};
  QFModuleProperty number_of_opponents{this, "number_of_opponents", 7};
  QFModuleProperty cooldown_enabled{this, "cooldown_enabled", true};

  std::vector<ModuleClass> GetDependencies() const override { return {ModuleClassOf<QFDBModule>()}; }
  void AtStartApp() override {
    if (Factory() != nullptr) tournamentManager = Factory()(*this);
    ModuleLoaded(tournamentManager != nullptr);
  }
  void AtCloseApp() override { tournamentManager.reset(); }

  static ManagerFactory& Factory() {
    static ManagerFactory factory = nullptr;
    return factory;
  }

  std::unique_ptr<BaseTournamentManager> tournamentManager;
};

}  // namespace Quenfold
