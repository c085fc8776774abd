#include "economy/converters/currency_converter.h"

#include <cmath>
#include <limits>

namespace Quenfold::ConversionMath {

float RoundHalfToEven(float value) {
  // nearbyint follows the rounding mode, which the game never changes from to-nearest-even.
  return std::nearbyint(value);
}

std::optional<int> IntegralProduct(float rate, int quantity) {
  // Both factors single precision, as the rate is stored: 0.1 × 30 is exactly 3 only there.
  const float product = rate * static_cast<float>(quantity);
  if (!std::isfinite(product)) return std::nullopt;
  const float rounded = RoundHalfToEven(product);
  if (product != rounded) return std::nullopt;
  // Balances are 32-bit; a product past them would wrap into a wrong grant.
  if (rounded < static_cast<float>(std::numeric_limits<int>::min()) ||
      rounded >= static_cast<float>(std::numeric_limits<int>::max())) {
    return std::nullopt;
  }
  return static_cast<int>(rounded);
}

int GetMaximumConvertableValue(float rate, int quantity) {
  if (quantity < 1) return 0;
  if (rate >= 1.0f) return quantity;
  if (RoundHalfToEven(1.0f / rate) > static_cast<float>(quantity)) return 0;
  for (int amount = quantity; amount > 0; --amount) {
    if (std::optional<int> converted = IntegralProduct(rate, amount)) return *converted;
  }
  return 0;
}

}  // namespace Quenfold::ConversionMath
