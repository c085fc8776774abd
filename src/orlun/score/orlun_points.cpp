#include "orlun/score/orlun_points.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/util/logger.h"

namespace Quenfold::OrlunPoints {

namespace {

template <class T>
T Held(bool above, std::string_view what) {
  const T bound = above ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
  Logger::Error("Orlun " + std::string(what) + " is out of range; held at " + std::to_string(bound));
  return bound;
}

// The bounds as doubles: max() + 1 (that is -min()) is a power of two, exact in a double, while
// max() itself may round up to it; a value is in range below that power and from min() up.
template <class T>
T Floored(double value, std::string_view what) {
  if (std::isnan(value)) {
    Logger::Error("Orlun " + std::string(what) + " is not a number; using 0");
    return 0;
  }
  const double floored = std::floor(value);
  constexpr double kMin = static_cast<double>(std::numeric_limits<T>::min());
  constexpr double kAbove = -kMin;
  if (floored >= kAbove) return Held<T>(true, what);
  if (floored < kMin) return Held<T>(false, what);
  return static_cast<T>(floored);
}

}  // namespace

std::int64_t Add(std::int64_t a, std::int64_t b, std::string_view what) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return Held<std::int64_t>(b > 0, what);
  return sum;
}

std::int64_t Multiply(std::int64_t a, std::int64_t b, std::string_view what) {
  std::int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) return Held<std::int64_t>((a < 0) == (b < 0), what);
  return product;
}

int ToInt(double value, std::string_view what) { return Floored<int>(value, what); }

std::int64_t ToInt64(double value, std::string_view what) { return Floored<std::int64_t>(value, what); }

}  // namespace Quenfold::OrlunPoints
