#pragma once

#include "economy/shop/default_shop.h"

namespace Quenfold {

// Stand-in: the Orlun sale shop, the default shop over the sale catalogue; the event timer and
// the limited stock come with the dashboard events' shops.
class SpecialSaleEventShop : public DefaultShop_ORL1 {
 public:
  static constexpr const char* kResourceSlug = "SpecialSaleEventShop";

  void InitShop() override;
};

}  // namespace Quenfold
