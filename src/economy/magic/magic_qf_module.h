#pragma once

#include <memory>
#include <vector>

#include "core/modules/qf_module.h"

namespace Quenfold {

class MagicManager;

// The magic currency's settings. At start it always makes the magic balance keeper, whether
// the feature is switched on or not: rounds ask it for every use of magic.
class MagicQFModule : public QFModule {
 public:
  MagicQFModule();
  ~MagicQFModule() override;

  std::vector<ModuleClass> GetDependencies() const override;
  void AtStartApp() override;
  void AtCloseApp() override;

  MagicManager* GetMagicManager() const { return magicManager.get(); }
  // The daily free magic is on.
  bool IsFreeDailyActive() const { return enabled.AsBool() && dailyQuantity.AsInt() > 0; }

  QFModuleProperty install_quantity{this, "install_quantity", 5};
  QFModuleProperty dailySecondsCD{this, "dailySecondsCD", 86400};
  QFModuleProperty dailyQuantity{this, "dailyQuantity", 1};
  QFModuleProperty useTimestamp{this, "useTimestamp", true};

 private:
  std::unique_ptr<MagicManager> magicManager;
};

}  // namespace Quenfold
