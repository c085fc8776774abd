/*
 * Hooks the basement into the game during static initialization: it registers the module, gives it
 * a factory for its managers, and gives the Orlun tournament manager a maker for the basement's
 * round model. The managers travel as a shared_ptr<void>, which still runs their real destructor
 * when the last owner lets go.
 */
#include <memory>

#include "basement/basement_qf_module.h"
#include "basement/board/basement_power.h"
#include "basement/board/basement_tutorial.h"
#include "basement/run/basement_tournament_model.h"
#include "basement/run/basement_transitions.h"
#include "basement/storage/basement_player_storage.h"
#include "core/modules/module_registry.h"
#include "orlun/board/basement_round.h"
#include "orlun/run/orlun_tournament_manager.h"

namespace Quenfold {

namespace {

// The four managers of the basement, made in this order and let go in the reverse one.
struct BasementManagers {
  explicit BasementManagers(BasementQFModule& module) : storage(std::make_unique<BasementPlayerStorage>(&module)) {
    storage->Start();
    tutorial = std::make_unique<BasementTutorial>();
    power = std::make_unique<BasementPower>();
    // The transitions look up the storage as soon as one of their listeners runs, so the storage
    // has to exist and be started by now.
    transitions = std::make_unique<BasementTransitions>();
  }
  ~BasementManagers() {
    transitions.reset();
    power.reset();
    tutorial.reset();
    storage.reset();
  }
  BasementManagers(const BasementManagers&) = delete;
  BasementManagers& operator=(const BasementManagers&) = delete;

  std::unique_ptr<BasementPlayerStorage> storage;
  std::unique_ptr<BasementTutorial> tutorial;
  std::unique_ptr<BasementPower> power;
  std::unique_ptr<BasementTransitions> transitions;
};

const ModuleRegistration<BasementQFModule> basementQfModuleRegistration;

const bool basementManagersInstalled = [] {
  BasementQFModule::makeManagers = [](BasementQFModule& module) -> std::shared_ptr<void> {
    return std::make_shared<BasementManagers>(module);
  };
  OrlunTournamentManager::basementModelMaker = []() -> std::unique_ptr<OrlunTournamentModel> {
    // Null tells the caller that the basement offers no model at the moment.
    if (!IsBasementActive()) return nullptr;
    return std::make_unique<BasementTournamentModel>();
  };
  return true;
}();

}  // namespace

}  // namespace Quenfold
