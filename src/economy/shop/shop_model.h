#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/base/qf_model.h"
#include "economy/currency_package.h"
#include "economy/paying_status.h"
#include "economy/shop_type.h"

namespace Quenfold::QFIAP {

// The content of one open shop: which shop, offer type and paying status it serves, and its
// packages in display order. The packages belong to the catalogs; the model only points at them.
class ShopModel : public QFModel {
 public:
  static constexpr const char* emptyWarning = "ShopModel created but with an empty package list.";

  // A shop whose packages are fetched at first use.
  explicit ShopModel(ShopType type) : type(type) {}
  // Asks the registry when packagesUnordered is none; otherwise only orders the given packages.
  ShopModel(ShopType type, OfferType offerType, PayingStatus status,
            std::optional<std::vector<CurrencyPackage*>> packagesUnordered, bool orderDescForDolphin);
  // The upsale shop after lastPurchasedPackage was bought in previousShopType.
  ShopModel(ShopType type, OfferType offerType, PayingStatus status, const ShopType& previousShopType,
            CurrencyPackage* lastPurchasedPackage);

  // An empty list asks the registry again, so a shop built before its packages were valid fills
  // itself later.
  const std::vector<CurrencyPackage*>& GetPackages();
  int GetNumberOfPackages() { return static_cast<int>(GetPackages().size()); }
  bool HasPackages() { return !GetPackages().empty(); }
  const ShopType& GetShopType() const { return type; }
  PayingStatus GetUserPayingStatus() const { return status; }
  OfferType GetOfferType() const { return offer; }
  bool OrderDescForDolphin() const { return orderDescForDolphin; }

  // These read the list as it is, without fetching.
  CurrencyPackage* GetLowestPricePackage() const;
  CurrencyPackage* GetPiggyBankPackage() const;
  std::vector<CurrencyPackage*> GetFreePackages(bool includeInvalid) const;

  // "[ShopModel] ShopType defaultShop, Magic none regular".
  std::string ToString() const;

 private:
  void FetchPackages(std::optional<std::vector<CurrencyPackage*>> packagesUnordered);
  void FetchUpsalePackage(const ShopType& previousShopType, CurrencyPackage* lastPurchasedPackage);

  ShopType type;
  OfferType offer = OfferType::any;
  PayingStatus status = PayingStatus::any;
  std::vector<CurrencyPackage*> packages;
  bool orderDescForDolphin = false;
};

}  // namespace Quenfold::QFIAP
