#pragma once

#include <memory>
#include <vector>

#include "core/base/qf_model.h"
#include "economy/currency.h"
#include "economy/ishop_manager.h"

namespace Quenfold {
template <class From, class To>
class CurrencyConverter;
class DashboardEventsManager;
}

namespace Quenfold::Diamonds {

// The diamonds game's manager: the default diamonds shop while magic is left or the diamonds buy
// some, else the welcome or zero shop; the shops opened form a stack.
class DiamondShopManager : public QFModel, public RAVazuruzud::IShopManager {
 public:
  explicit DiamondShopManager(bool hasConvertMagicDuringRound);
  ~DiamondShopManager() override;

  std::shared_ptr<QFIAP::ShopModel> GetLastOpenedShop() override;
  QFIAP::ShopType GetValidShopToOpen() override;
  bool CanOpenConvertShopDuringRound() override;
  QFIAP::ShopType GetShopForType(QFIAP::ShopType::Type type) override;
  bool IsSpecialSaleEventActive() const;

  std::vector<std::shared_ptr<QFIAP::ShopModel>> lastOpenedShops;
  bool hasConvertMagicDuringRound;

 private:
  struct Balances {
    int diamonds = 0;
    int magic = 0;
    bool diamondsBuyMagic = false;
  };
  Balances Read() const;
  static bool WelcomePackageOn();
  void Push(const std::shared_ptr<QFIAP::ShopModel>& shop);
  void Pop(const std::shared_ptr<QFIAP::ShopModel>& shop);

  CurrencyConverter<Currency::Diamonds, Currency::Magic>* converter = nullptr;
  DashboardEventsManager* dashboardEventsManager = nullptr;
};

}  // namespace Quenfold::Diamonds
