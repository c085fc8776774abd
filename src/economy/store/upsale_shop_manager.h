#pragma once

#include <memory>
#include <optional>

#include "core/base/qf_model.h"
#include "economy/paying_status.h"
#include "economy/shop_type.h"

namespace Quenfold {
class CurrencyPackage;
class DashboardEventsManager;
}  // namespace Quenfold

namespace Quenfold::QFIAP {

class IAPQFModule;
class ShopModel;

// The upsale offer's manager, made by the purchase module when it has an upsale shop. It notes
// the last purchase and the last closed shop: a purchase in the default shop, closed with that
// purchase, makes the next package of the upsale mapping due. Only a success counts as bought;
// a receipt the server refused does not.
class UpsaleShopManager : public QFModel {
 public:
  // Without a module the manager stays inert.
  explicit UpsaleShopManager(IAPQFModule* module);
  ~UpsaleShopManager() override;
  static UpsaleShopManager* Instance() { return instance_; }

  // Builds the offer when it is due; true when it has a package.
  virtual bool IsUpsaleShopValid();
  void ClearUpsaleData();
  // Development builds' debug command: the offer that would follow a default-shop purchase of
  // the player's paying status, built from the first default-shop package that has one.
  bool PrepareDebugOffer();

  const std::shared_ptr<ShopModel>& GetUpsaleShopModel() const { return upsaleShopModel; }
  const std::optional<ShopType>& GetLastClosedShopType() const { return lastClosedShopType; }
  CurrencyPackage* GetLastPurchasedPackage() const { return lastPurchasePackage; }
  PayingStatus GetPayingStatusBeforePurchase() const { return payingStatusBeforePurchase; }
  bool PackagesLoaded() const { return packagesLoaded; }

  IAPQFModule* module;

 protected:
  // Whether the module still offers the upsale shop; tests build the manager without one.
  virtual bool ModuleHasUpsaleShop() const;

 private:
  void AttachListeners();

  bool listenersAttached = false;
  bool packagesLoaded = false;
  PayingStatus payingStatusBeforePurchase = PayingStatus::nonPayer;
  CurrencyPackage* lastPurchasePackage = nullptr;
  std::optional<ShopType> lastClosedShopType;
  bool userPurchasedInLastShop = false;
  std::shared_ptr<ShopModel> upsaleShopModel;
  DashboardEventsManager* eventsManager = nullptr;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  static inline UpsaleShopManager* instance_ = nullptr;
};

}  // namespace Quenfold::QFIAP
