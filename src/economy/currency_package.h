#pragma once

namespace Quenfold {

// Stand-in: a store package, as the paying-status rule reads it; the store layer grows it.
class CurrencyPackage {
 public:
  virtual ~CurrencyPackage() = default;
  // The price figure carried in the product id.
  float priceSku = 0.0f;
};

}  // namespace Quenfold
