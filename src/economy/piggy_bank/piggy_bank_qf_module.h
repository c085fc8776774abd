#pragma once

#include <memory>
#include <vector>

#include "core/modules/qf_module.h"

namespace Quenfold {

class PiggyBankManager;
class PiggyBankPlayerPrefs;

// The piggy bank's settings; while switched on it makes the piggy bank's stored amounts and then
// its balance keeper.
class PiggyBankQFModule : public QFModule {
 public:
  PiggyBankQFModule();
  ~PiggyBankQFModule() override;

  std::vector<ModuleClass> GetDependencies() const override;
  void AtStartApp() override;
  void AtCloseApp() override;

  // The piggy-bank amount a won tournament round adds; 0 past round 3.
  int GerRewardForRoundVictory(int round) const;
  // None before the start and while switched off.
  PiggyBankManager* GetPiggyBankManager() const { return manager.get(); }

  QFModuleProperty install_quantity{this, "install_quantity", 0};
  QFModuleProperty round1VictoryReward{this, "round1VictoryReward", 1};
  QFModuleProperty round2VictoryReward{this, "round2VictoryReward", 2};
  QFModuleProperty round3VictoryReward{this, "round3VictoryReward", 3};
  QFModuleProperty useTimestamp{this, "useTimestamp", false};

 private:
  std::unique_ptr<PiggyBankPlayerPrefs> storage;
  std::unique_ptr<PiggyBankManager> manager;
};

}  // namespace Quenfold
