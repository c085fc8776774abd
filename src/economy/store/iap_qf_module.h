#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/modules/qf_module.h"
#include "economy/paying_status.h"

namespace Quenfold {
class IProductProvider;
}
namespace Quenfold::RAVazuruzud {
class IShopManager;
}

namespace Quenfold::QFIAP {

class OrderDataManager;
class OrderIDHistoryManager;
class PurchaseManager;
class UpsaleShopManager;

// The settings of in-app purchases. At start it makes the purchase manager, lists the variant's
// catalogs in the package registry and starts the store layer; it is loaded once the store's
// packages are in or the countdown ran out.
class IAPQFModule : public QFModule {
 public:
  static constexpr const char* versusMessage = "versus is no longer supported!";
  static constexpr const char* unknownTypeMessage = "Unknown shop manager type when getting product providers!";
  static constexpr const char* buyCommand = "Store/Buy";
  static constexpr const char* noShopManagerMessage = "There is an IAPQFModule but no shopManager";

  IAPQFModule();
  ~IAPQFModule() override;

  std::vector<ModuleClass> GetOptionalDependencies() const override;
  void AtStartApp() override;
  void AtCloseApp() override;

  // The catalogs of the current shop_manager_type, in order; raises for "versus" and unknown types.
  std::vector<IProductProvider*> GetProductProviders() const;
  // Puts a campaign's sale sku, once, into the magic catalog the store of `module` lists (the
  // magic catalog without a module), and has a started store price it.
  static void AddXpromoSalePackage(const IAPQFModule* module, const std::string& sku, PayingStatus payingStatus);
  PurchaseManager* GetPurchaseManager() const { return purchaseManager.get(); }
  RAVazuruzud::IShopManager* GetShopManager() const { return shopManager.get(); }
  UpsaleShopManager* GetUpsaleShopManager() const { return upsaleShopManager.get(); }

  QFModuleProperty init_countdown_duration{this, "init_countdown_duration", "5"};
  QFModuleProperty shop_manager_type{this, "shop_manager_type", "magic"};
  QFModuleProperty has_convert_during_round{this, "has_convert_during_round", "False"};
  QFModuleProperty has_upsale_shop{this, "has_upsale_shop", "False"};

 private:
  std::unique_ptr<RAVazuruzud::IShopManager> shopManager;
  std::unique_ptr<PurchaseManager> purchaseManager;
  std::unique_ptr<UpsaleShopManager> upsaleShopManager;
  std::unique_ptr<OrderIDHistoryManager> orderIdHistory;
  std::unique_ptr<OrderDataManager> orderDataManager;
};

}  // namespace Quenfold::QFIAP
