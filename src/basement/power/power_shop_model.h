#pragma once

#include "economy/shop/shop_model.h"
#include "economy/shop_type.h"

namespace Quenfold {

// Stand-in: the power refill shop's model with the two flags its closing is judged by; the basement
// screens grow it.
class PowerShopModel : public QFIAP::ShopModel {
 public:
  PowerShopModel() : ShopModel(QFIAP::ShopType::defaultPowerShop()) {}
  // Opened by the player from the battery, not by running out of power.
  bool openedManually = false;
  // The second offer, shown after the first shop closed without a purchase.
  bool isSecondModal = false;
};

}  // namespace Quenfold
