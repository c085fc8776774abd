#pragma once

#include <functional>
#include <memory>
#include <string>

#include "economy/shop/default_shop.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class DashboardEvent;
class DashboardEventsManager;
class SmarterCountdown;

// Keeps a shop's listeners on the sale's countdown: they fall silent once the shop is gone, and
// are taken out again only while the event they sit on is still the active one (a refreshed list
// frees the old events).
class SaleCountdownListeners {
 public:
  ~SaleCountdownListeners();
  void Listen(DashboardEvent* event, DashboardEventsManager* manager, std::function<void(SmarterCountdown&)> onStep,
              std::function<void(bool finished)> onStatus);
  void Drop();

 private:
  struct Step;
  struct Status;
  std::shared_ptr<int> token_;
  DashboardEvent* event_ = nullptr;
  DashboardEventsManager* manager_ = nullptr;
};

// The Orlun sale shop: the sale catalogue with the sale's end or, for the limited sale, the
// packages left; sold sale packages are reported, and a sale that is over for the player turns
// the shop back into the default shop.
class SpecialSaleEventShop : public DefaultShop_ORL1 {
 public:
  static constexpr const char* kResourceSlug = "SpecialSaleEventShop";
  static constexpr const char* kListPrefab = "SaleShopProductsListViewPrefab";
  static constexpr const char* kEndsInKey = "ENDS_IN_COUNTDOWN";
  static constexpr const char* kPackagesLeftKey = "SPECIAL_SALE_PACKAGES_LEFT";
  static constexpr const char* kShopTitleKey = "SHOP_TITLE";

  ~SpecialSaleEventShop() override;

  void InitShop() override;

  platform::Handle<platform::SceneObject> eventTimerHolder;
  platform::Handle<platform::Text> eventTimer;
  platform::Handle<platform::Text> titleRibbonText;
  DashboardEvent* dashboardEvent = nullptr;
  DashboardEventsManager* dashboardEventsManager = nullptr;

 protected:
  void AfterModalShowIsDone() override;
  void AtPurchaseEnd(IAPChannel& e) override;
  std::string GetShopListPrefabName() override { return kListPrefab; }
  void OnDestroy() override;

 private:
  void AtEventsRefreshed(DashboardEventsManager* manager);
  void SetEventTimer();
  void ShowTimer(bool shown);
  void TurnIntoDefaultShop();
  bool IsLimitedSale() const;

  SaleCountdownListeners countdownListeners_;
};

// The Sedrin sale shop: the sale catalogue under the event's countdown line.
class SpecialSaleEventShop_SDR1 : public ShopModal {
 public:
  static constexpr const char* kListPrefab = "SpecialSaleShopProductsListViewPrefab";
  static constexpr const char* kSaleNameKey = "SPECIAL_SALE";

  ~SpecialSaleEventShop_SDR1() override;

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  virtual void InitShop();
  virtual void SetEventTimer();

  platform::Handle<platform::Text> eventTimerText;
  std::string timeFormatKey;
  DashboardEvent* dashboardEvent = nullptr;
  DashboardEventsManager* dashboardEventsManager = nullptr;

 protected:
  void InitShopModel() override;
  void AfterModalShowIsDone() override;
  std::string GetShopListPrefabName() override { return kListPrefab; }
  void OnDestroy() override;
  void InitShopOfType(QFIAP::ShopType::Type type);

 private:
  void UpdateTimerText(SmarterCountdown& countdown);

  SaleCountdownListeners countdownListeners_;
};

// The Sedrin sale shop shown when the player has run out of magic.
class SpecialSaleEventZeroShop_SDR1 : public SpecialSaleEventShop_SDR1 {
 public:
  void InitShop() override;
};

}  // namespace Quenfold
