#pragma once

#include "economy/packages/currency_assets.h"

namespace Quenfold::QFIAP {
class IAPQFModule;
}

namespace Quenfold::QFIAP::StoreIAP {

// The package registry the store runs on: the catalogs the purchase module lists for its shop
// kind, in its order. None without the module or with a shop kind it does not know.
class StoreIAPCurrencyAssets : public CurrencyAssets {
 public:
  StoreIAPCurrencyAssets();
  explicit StoreIAPCurrencyAssets(const IAPQFModule& module);
};

}  // namespace Quenfold::QFIAP::StoreIAP
