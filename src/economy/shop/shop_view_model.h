#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "economy/shop/shop_modal.h"
#include "platform/frame/routine.h"
#include "platform/scene/handle.h"
#include "platform/ui/sprite.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class CurrencyPackage;
class PiggyBankQFModule;
struct IAPChannel;

// A shop's product list: one pooled cell per package of its model, made one a frame, showing
// exactly the cells the offer allows. The first place holds the claimable free package, else
// the piggy-bank package, else the cheapest paid package.
class ShopViewModel : public QFBehaviour, public IShopListVM {
 public:
  static constexpr const char* kFeature = "ShopModals";
  static constexpr const char* kFreeFeature = "DailyFreeInShop";
  static constexpr const char* kProductTemplate = "ShopProductPrefab";
  static constexpr const char* kPiggyBankTemplate = "PiggyBankProductPrefab";
  static constexpr const char* kDailyFreeTemplate = "DailyFreePrefab";
  static constexpr const char* kAdsFreeTemplate = "AdsFreePrefab";
  static constexpr const char* notEnoughImages = "Not enough product images";

  using Cells = std::vector<std::pair<CurrencyPackage*, platform::Handle<platform::SceneObject>>>;

  ~ShopViewModel() override;

  void AttachModel(std::shared_ptr<QFIAP::ShopModel> model) override;
  void Release() override;
  virtual platform::SceneObject* AddProductViewForPackage(CurrencyPackage* package, int packageIndex, int packageSpriteIndex);
  platform::SceneObject* AddDailyFreeViewForPackage(CurrencyPackage* package, int packageIndex);
  platform::SceneObject* AddPiggyBankViewForPackage(CurrencyPackage* package, int packageIndex);
  void RefreshPackageVisiblity();

  // The cells in creation order; the free ones again on their own.
  const Cells& AllPackages() const { return allPackagesGO; }
  platform::SceneObject* CellFor(CurrencyPackage* package) const;
  bool CellsDone() const { return cellsDone; }

  // The paid cells' template of this list's look.
  std::string productTemplate = kProductTemplate;
  std::vector<platform::SpriteRef> shopProductImages;
  // Development builds: the next list taps its first paid cell's buy button once it can sell
  // ("Shops/Buy in next shop"), so a headless run buys through a real cell.
  static inline bool buyInNextShop = false;
  // The package it buys then; empty for the first paid cell.
  static inline std::string buyInNextShopSku;
  platform::SpriteRef piggyBankImage;

 protected:
  void OnDestroy() override;
  // Where the currency of a cell starts flying to its balance.
  template <class C>
  void SetCurrencyAnimationPositionForItem(platform::SceneObject* cell, bool isDailyFree);
  virtual void SetMagicAnimationPosition(platform::SceneObject* cell, bool isDailyFree);
  platform::SceneObject* TakeCell(const char* feature, const char* templateName, const std::string& name);
  void AtPurchaseEnd(IAPChannel& e);

  std::shared_ptr<QFIAP::ShopModel> model;
  PiggyBankQFModule* piggyBankModule = nullptr;
  Cells allPackagesGO;
  Cells freePackagesGO;
  CurrencyPackage* skuPiggyBankStorePackage = nullptr;
  platform::Handle<platform::SceneObject> skuPiggyBankStorePackageGO;
  CurrencyPackage* skuSmallestStorePackage = nullptr;
  platform::Handle<platform::SceneObject> skuSmallestStorePackageGO;
  bool dailyFreeAlreadySeenForModelOpen = false;
  CurrencyPackage* purchasedPackage = nullptr;
  bool cellsDone = false;

 private:
  platform::Routine MakeCells();
  bool PiggyBankInBuild() const;
  void ClaimedFree(CurrencyPackage* package, bool diamonds);
  void ReleaseCells();
  void BuyFirstPaidCellWhenReady();
};

}  // namespace Quenfold
