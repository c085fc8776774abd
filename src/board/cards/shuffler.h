#pragma once

#include <cstdint>
#include <utility>

#include "core/base/qf_model.h"

namespace Quenfold {

// The seeded shuffle behind every deal: a Fisher-Yates pass from the last position down, driven
// by a linear congruential generator. The arithmetic is pinned (signed 64-bit, remainders with
// the sign of the dividend) so that a deal number gives the same cards on every machine.
template <class T>
class Shuffler : public QFModel {
 public:
  explicit Shuffler(std::int64_t initialSeed) : seed(initialSeed) {}

  std::int64_t seed;

  // Shuffles in place; lists of fewer than two items are left alone and the seed does not move.
  template <class List>
  void ShuffleList(List& list) {
    const auto n = static_cast<std::int64_t>(list.size());
    for (std::int64_t k = n; k >= 2; --k) {
      std::int64_t j = NextRandom() % k;
      Swap(list, static_cast<int>(k - 1), static_cast<int>(j));
    }
  }

  template <class List>
  static void Swap(List& list, int index1, int index2) {
    using std::swap;
    swap(list[static_cast<std::size_t>(index1)], list[static_cast<std::size_t>(index2)]);
  }

  // Advances the seed and answers its bits 16 to 30 (0 to 0x7FFF).
  std::int64_t NextRandom() {
    constexpr std::int64_t kModulus = 2147483648;  // 2^31
    // The product wraps in 64 bits (unsigned, so without undefined overflow); the deals depend on it.
    auto product = static_cast<std::int64_t>(static_cast<std::uint64_t>(seed) * 214013u);
    seed = (product % kModulus + 2531011) % kModulus;
    return (seed >> 16) & 0x7FFF;
  }
};

}  // namespace Quenfold
