/*
 * Answers each product query with nothing: single-package lookups give null and list queries give
 * an empty vector, so callers have to cope with both.
 */
#pragma once

#include <string>
#include <vector>

#include "economy/iproduct_provider.h"

namespace Quenfold {

// Stand-in: the keep-multiplier catalog, empty until the leaderboards sell it.
class DefaultKeepMultiplierPackages : public IProductProvider {
 public:
  // Built on the first call and shared by later callers; the language initializes a function-local
  // static once, even when several threads arrive together.
  static DefaultKeepMultiplierPackages& Instance() {
    static DefaultKeepMultiplierPackages catalog;
    return catalog;
  }
  CurrencyPackage* GetPackage(const std::string&, bool = false) override { return nullptr; }
  std::vector<CurrencyPackage*> GetPackages(const QFIAP::ShopType&, PayingStatus, OfferType) override { return {}; }
  std::vector<CurrencyPackage*> GetAllPackages() override { return {}; }
  std::vector<CurrencyPackage*> GetValidPackages(const QFIAP::ShopType&, PayingStatus, OfferType) override { return {}; }
  CurrencyPackage* GetUpsalePackage(CurrencyPackage*, const QFIAP::ShopType&, PayingStatus) override { return nullptr; }
};

}  // namespace Quenfold
