#pragma once

#include <memory>
#include <vector>

#include "core/modules/qf_module.h"
#include "economy/currency.h"

namespace Quenfold {

class AppUpdateGiftManager;

// The settings of the gift an app update gives once; it always makes the gift's manager.
class AppUpdateGiftManagerQFModule : public QFModule {
 public:
  AppUpdateGiftManagerQFModule();
  ~AppUpdateGiftManagerQFModule() override;

  std::vector<ModuleClass> GetDependencies() const override;
  void AtStartApp() override;
  void AtCloseApp() override;

  AppUpdateGiftManager* GetAppUpdateGiftManager() const { return manager.get(); }
  // Raises for a currency name nobody knows.
  CurrencyName GetCurrencyName() const { return CurrenciesHelper::GetCurrencyName(currency.AsString()); }

  QFModuleProperty valid_version{this, "valid_version", "1.46"};
  QFModuleProperty show_at_game_start{this, "show_at_game_start", true};
  QFModuleProperty sync_with_dxl{this, "sync_with_dxl", true};
  QFModuleProperty currency{this, "currency", "magic"};
  QFModuleProperty currency_quantity{this, "currency_quantity", 2};

 private:
  std::unique_ptr<AppUpdateGiftManager> manager;
};

}  // namespace Quenfold
