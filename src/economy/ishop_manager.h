#pragma once

#include <memory>

#include "economy/shop_type.h"

namespace Quenfold::QFIAP {
class ShopModel;
}

namespace Quenfold::RAVazuruzud {

// The build's one shop manager: which shop opens, which shop type stands for a plain type in
// this variant, and whether the board's magic aid opens the in-round conversion instead.
// Announced with StickyChannel::ProviderRequestAsync<IShopManager>.
class IShopManager {
 public:
  virtual ~IShopManager() = default;
  virtual std::shared_ptr<QFIAP::ShopModel> GetLastOpenedShop() = 0;
  virtual QFIAP::ShopType GetValidShopToOpen() = 0;
  // True when the diamonds shop may turn diamonds into magic during a round.
  virtual bool CanOpenConvertShopDuringRound() = 0;
  // Raises for a type this variant does not serve.
  virtual QFIAP::ShopType GetShopForType(QFIAP::ShopType::Type type) = 0;
};

}  // namespace Quenfold::RAVazuruzud
