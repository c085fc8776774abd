#pragma once

#include <utility>

namespace Quenfold {

// The system's plain pair of two values.
template <class T, class U>
struct Pair {
  Pair() = default;
  Pair(T first, U second) : First(std::move(first)), Second(std::move(second)) {}

  T First{};
  U Second{};
};

}  // namespace Quenfold
