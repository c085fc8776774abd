#pragma once

#include <string>
#include <vector>

#include "economy/currency_package.h"
#include "economy/paying_status.h"
#include "economy/shop_type.h"

namespace Quenfold {

// A source of packages: a catalog, or the registry that merges the live catalogs. Packages stay
// owned by their catalog; answers only point at them.
class IProductProvider {
 public:
  virtual ~IProductProvider() = default;
  // addIosSuffix has no effect: product ids are the same on every platform.
  virtual CurrencyPackage* GetPackage(const std::string& sku, bool addIosSuffix = false) = 0;
  virtual std::vector<CurrencyPackage*> GetPackages(const QFIAP::ShopType& type, PayingStatus target, OfferType offer) = 0;
  virtual std::vector<CurrencyPackage*> GetAllPackages() = 0;
  virtual std::vector<CurrencyPackage*> GetValidPackages(const QFIAP::ShopType& type, PayingStatus target,
                                                         OfferType offer) = 0;
  virtual CurrencyPackage* GetUpsalePackage(CurrencyPackage* currencyPackage, const QFIAP::ShopType& shopType,
                                            PayingStatus payingStatus) = 0;
};

}  // namespace Quenfold
