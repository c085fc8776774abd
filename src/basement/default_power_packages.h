#pragma once

#include <string>
#include <vector>

#include "economy/iproduct_provider.h"

namespace Quenfold {

// Where the store finds the basement's power catalogue. The basement registers its own; a build
// without the basement finds this empty one, which offers nothing.
class PowerCatalogSlot : public IProductProvider {
 public:
  using Catalog = IProductProvider& (*)();

  static IProductProvider& Instance() {
    if (Catalog catalog = Registered()) return catalog();
    static PowerCatalogSlot empty;
    return empty;
  }
  static Catalog& Registered() {
    static Catalog catalog = nullptr;
    return catalog;
  }

  CurrencyPackage* GetPackage(const std::string&, bool = false) override { return nullptr; }
  std::vector<CurrencyPackage*> GetPackages(const QFIAP::ShopType&, PayingStatus, OfferType) override { return {}; }
  std::vector<CurrencyPackage*> GetAllPackages() override { return {}; }
  std::vector<CurrencyPackage*> GetValidPackages(const QFIAP::ShopType&, PayingStatus, OfferType) override { return {}; }
  CurrencyPackage* GetUpsalePackage(CurrencyPackage*, const QFIAP::ShopType&, PayingStatus) override { return nullptr; }
};

}  // namespace Quenfold
