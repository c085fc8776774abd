#pragma once

#include <optional>
#include <vector>

#include "economy/shop/shop_model.h"
#include "economy/shop_type.h"

namespace Quenfold {

// The power refill shop's content, with the two flags its closing is judged by.
class PowerShopModel : public QFIAP::ShopModel {
 public:
  PowerShopModel() : ShopModel(QFIAP::ShopType::defaultPowerShop()) {}
  // No packages: the registry is asked.
  PowerShopModel(QFIAP::ShopType type, OfferType offerType, PayingStatus status,
                 std::optional<std::vector<CurrencyPackage*>> packagesUnordered, bool orderDescForDolphin)
      : ShopModel(type, offerType, status, std::move(packagesUnordered), orderDescForDolphin) {}

  // Opened by the player from the battery, not by running out of power.
  bool openedManually = false;
  // The second offer, shown after the first shop closed without a purchase.
  bool isSecondModal = false;
};

}  // namespace Quenfold
