#pragma once

#include <cstdint>

namespace Quenfold {

// Plain or briefly seeded draws from the process's shared generator.
class RandomUtils {
 public:
  // seed < 1: min included, max excluded, unseeded. seed >= 1: the same draw, always the same
  // value for the same seed.
  static std::int32_t Range(std::int32_t min, std::int32_t max, std::int32_t seed);

  static void ResetForTests();
};

}  // namespace Quenfold
