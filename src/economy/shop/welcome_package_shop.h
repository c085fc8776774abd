#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "economy/iap_channel.h"
#include "economy/shop/shop_modal.h"
#include "economy/store/welcome_shop_flag.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class CurrencyPackage;
class RuntimeFeatureBundle;

// The one welcome package offer's look: its price on the buy button and its quantity on the
// picture. A purchase can start only once the store has loaded and none is running.
class WelcomeShopViewModel : public QFBehaviour {
 public:
  static constexpr const char* kPricePath = "BuyBtn/Price";
  static constexpr const char* kQuantityPath = "WelcomePackageImage/CurrencyPackage/CurrencyQty";
  static constexpr const char* kPackagePath = "WelcomePackageImage/CurrencyPackage";

  ~WelcomeShopViewModel() override;

  void AttachModel(std::shared_ptr<QFIAP::ShopModel> model);
  void BuyProduct();
  void MissOut();

  bool StillLoading() const { return stillLoading; }
  bool AlreadyPurchased() const { return alreadyPurchased; }
  CurrencyPackage* Package() const { return package; }

 private:
  void ShowPackage(CurrencyPackage* shown);
  void SetLoading(bool loading);
  void Refresh();
  void AtPurchaseEnd(CurrencyPackage* ended, PurchaseResult result);

  std::shared_ptr<QFIAP::ShopModel> model;
  CurrencyPackage* package = nullptr;
  bool alreadyPurchased = false;
  bool stillLoading = true;
};

// The welcome shop: shown once, in place of the zero-magic shop, to a new non-paying player.
class WelcomePackageShop : public ShopModal {
 public:
  static constexpr const char* alreadyShownWelcomeShopKey = WelcomeShopFlag::kKey;
  static constexpr const char* kResource = "WelcomePackagePrefab";
  static constexpr const char* noModelMessage =
      "Welcome package shop shown without shop model! Did you forget to override InitShopModel ?";

  // Never shown on this device and the install is less than 2 days old.
  static bool CanShowWelcomeShop();
  static bool WasWelcomeShopModalShown();
  static void SetWelcomeShopModalShown(bool shown);
  static void Register(RuntimeFeatureBundle& bundle);

 protected:
  void InitShopModel() override;
  void AfterModalShowIsDone() override;
  // A receipt the server refused is not a purchase here.
  void AtPurchaseEnd(IAPChannel& e) override;
};

}  // namespace Quenfold
