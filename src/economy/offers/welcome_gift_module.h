#pragma once

#include <memory>
#include <vector>

#include "core/modules/qf_module.h"
#include "economy/currency.h"

namespace Quenfold {

class WelcomeGiftManager;

// The welcome gift's settings; it always makes the gift's manager, which hears the Orlun round
// count from here.
class WelcomeGiftModule : public QFModule {
 public:
  WelcomeGiftModule();
  ~WelcomeGiftModule() override;

  std::vector<ModuleClass> GetDependencies() const override;
  void AtStartApp() override;
  void AtCloseApp() override;

  WelcomeGiftManager* GetWelcomeGiftManager() const { return manager.get(); }
  // Raises for a currency name nobody knows.
  CurrencyName GetCurrencyName() const { return CurrenciesHelper::GetCurrencyName(currency.AsString()); }
  int GetCurrencyQuantity() const { return currency_quantity.AsInt(); }

  QFModuleProperty currency{this, "currency", "magic"};
  QFModuleProperty currency_quantity{this, "currency_quantity", 2};
  QFModuleProperty max_hours_after_register{this, "max_hours_after_register", 48};
  QFModuleProperty minimum_finished_rounds{this, "minimum_finished_rounds", 5};
  QFModuleProperty use_orlun_storage{this, "use_orlun_storage", true};

 private:
  std::unique_ptr<WelcomeGiftManager> manager;
};

}  // namespace Quenfold
