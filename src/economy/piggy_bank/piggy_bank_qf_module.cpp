/*
 * Registers the piggy-bank module and owns its storage and manager from app start to close, while
 * its settings supply the reward for each round.
 */
#include "economy/piggy_bank/piggy_bank_qf_module.h"

#include "core/modules/module_registry.h"
#include "core/time/timestamp_qf_module.h"
#include "economy/piggy_bank/piggy_bank_manager.h"
#include "economy/piggy_bank/piggy_bank_player_prefs.h"

namespace Quenfold {

namespace {
const ModuleRegistration<PiggyBankQFModule> piggyBankQfModuleRegistration;
}  // namespace

PiggyBankQFModule::PiggyBankQFModule() = default;
PiggyBankQFModule::~PiggyBankQFModule() { AtCloseApp(); }

std::vector<ModuleClass> PiggyBankQFModule::GetDependencies() const { return {ModuleClassOf<TimestampQFModule>()}; }

void PiggyBankQFModule::AtStartApp() {
  // Closing first matters on a repeated start: the old storage would otherwise be destroyed after
  // the new one was announced, and its destructor would remove that announcement.
  AtCloseApp();
  // The keeper takes the storage from its announcement, so the storage comes first.
  if (enabled.AsBool()) {
    storage = std::make_unique<PiggyBankPlayerPrefs>(this);
    manager = std::make_unique<PiggyBankManager>(this);
  }
  ModuleLoaded(true);
}

void PiggyBankQFModule::AtCloseApp() {
  // The manager holds a raw pointer to the storage, so it goes first.
  manager.reset();
  storage.reset();
}

int PiggyBankQFModule::GerRewardForRoundVictory(int round) const {
  switch (round) {
    case 1: return round1VictoryReward.AsInt();
    case 2: return round2VictoryReward.AsInt();
    case 3: return round3VictoryReward.AsInt();
    default: return 0;
  }
}

}  // namespace Quenfold
