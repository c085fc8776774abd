#pragma once

#include <string>
#include <vector>

#include "economy/iproduct_provider.h"

namespace Quenfold {

// Stand-in: the basement's power catalog, empty until the basement's shop sells power.
class DefaultPowerPackages : public IProductProvider {
 public:
  static DefaultPowerPackages& Instance() {
    static DefaultPowerPackages catalog;
    return catalog;
  }
  CurrencyPackage* GetPackage(const std::string&, bool = false) override { return nullptr; }
  std::vector<CurrencyPackage*> GetPackages(const QFIAP::ShopType&, PayingStatus, OfferType) override { return {}; }
  std::vector<CurrencyPackage*> GetAllPackages() override { return {}; }
  std::vector<CurrencyPackage*> GetValidPackages(const QFIAP::ShopType&, PayingStatus, OfferType) override { return {}; }
  CurrencyPackage* GetUpsalePackage(CurrencyPackage*, const QFIAP::ShopType&, PayingStatus) override { return nullptr; }
};

}  // namespace Quenfold
