#pragma once

#include <memory>

#include "core/base/qf_model.h"
#include "economy/ishop_manager.h"

namespace Quenfold::RAVazuruzud {

// The magic-only game's manager: the zero-magic or welcome shop when the balance is empty.
class MagicShopManager : public QFModel, public IShopManager {
 public:
  MagicShopManager();
  ~MagicShopManager() override;
  std::shared_ptr<QFIAP::ShopModel> GetLastOpenedShop() override { return lastOpenedShop; }
  QFIAP::ShopType GetValidShopToOpen() override;
  bool CanOpenConvertShopDuringRound() override { return false; }
  QFIAP::ShopType GetShopForType(QFIAP::ShopType::Type type) override;

  std::shared_ptr<QFIAP::ShopModel> lastOpenedShop;
};

}  // namespace Quenfold::RAVazuruzud

namespace Quenfold {

class DashboardEventsManager;

// A manager that always opens the default shop; the base of the Orlun one.
class MagicSimpleShopManager : public QFModel, public RAVazuruzud::IShopManager {
 public:
  // Call Announce once made, so a subclass's listeners are attached first.
  MagicSimpleShopManager() = default;
  ~MagicSimpleShopManager() override;
  void Announce();
  std::shared_ptr<QFIAP::ShopModel> GetLastOpenedShop() override { return lastOpenedShop; }
  QFIAP::ShopType GetValidShopToOpen() override;
  bool CanOpenConvertShopDuringRound() override { return false; }
  QFIAP::ShopType GetShopForType(QFIAP::ShopType::Type type) override;

  std::shared_ptr<QFIAP::ShopModel> lastOpenedShop;

 protected:
  virtual void AttachListeners();

 private:
  bool announced_ = false;
};

// The Orlun and Cravel manager: the special-sale shop while a sale event runs.
class OrlunMagicShopManager : public MagicSimpleShopManager {
 public:
  QFIAP::ShopType GetValidShopToOpen() override;
  bool CanOpenSecondNewGameShop() const { return false; }
  bool IsSpecialSaleEventActive() const;

  DashboardEventsManager* dashboardEventsManager = nullptr;

 protected:
  void AttachListeners() override;
};

}  // namespace Quenfold
