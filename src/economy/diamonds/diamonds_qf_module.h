#pragma once

#include <memory>
#include <vector>

#include "core/modules/qf_module.h"

namespace Quenfold {

class DiamondsManager;

// The diamonds currency's settings; makes the diamonds keeper only while switched on.
class DiamondsQFModule : public QFModule {
 public:
  DiamondsQFModule();
  ~DiamondsQFModule() override;

  std::vector<ModuleClass> GetDependencies() const override;
  void AtStartApp() override;
  void AtCloseApp() override;

  // None before the start and while switched off.
  DiamondsManager* GetDiamondsManager() const { return diamondsManager.get(); }
  bool IsFreeDailyActive() const { return enabled.AsBool() && dailyQuantity.AsInt() > 0; }

  QFModuleProperty install_quantity{this, "install_quantity", 0};
  QFModuleProperty dailySecondsCD{this, "dailySecondsCD", 86400};
  QFModuleProperty dailyQuantity{this, "dailyQuantity", 10};
  QFModuleProperty convertTWNCD{this, "convertTWNCD", true};
  QFModuleProperty TWNCDToDiamondsConversionRate{this, "TWNCDToDiamondsConversionRate", 5};
  QFModuleProperty cooldownQuantity{this, "cooldownQuantity", 5};
  QFModuleProperty useTimestamp{this, "useTimestamp", false};

 private:
  std::unique_ptr<DiamondsManager> diamondsManager;
};

}  // namespace Quenfold
