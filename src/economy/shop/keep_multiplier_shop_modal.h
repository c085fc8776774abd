#pragma once

#include <memory>
#include <utility>

#include "core/base/qf_behaviour.h"

namespace Quenfold::QFIAP {
class ShopModel;
}

namespace Quenfold {

// Stand-in: the keep-multiplier offer's modal content, as its node hands it the shop; the shops
// grow it.
class KeepMultiplierShopModal : public QFBehaviour {
 public:
  static constexpr const char* kResourceSlug = "KeepMultiplierShop";

  void Init(std::shared_ptr<QFIAP::ShopModel> model) { shopModel = std::move(model); }

  std::shared_ptr<QFIAP::ShopModel> shopModel;
};

}  // namespace Quenfold
