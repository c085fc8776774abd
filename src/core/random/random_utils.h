#pragma once

#include <cstdint>

namespace Quenfold {

// Plain or briefly seeded draws over the engine's global generator.
class RandomUtils {
 public:
  // seed < 1: min included, max excluded, unseeded. seed >= 1: the same draw after seeding the
  // engine generator, which is then re-seeded from systemRandom so later draws do not repeat.
  static std::int32_t Range(std::int32_t min, std::int32_t max, std::int32_t seed);
  // The same with both ends included.
  static float Range(float min, float max, std::int32_t seed);

  static void ResetForTests();
};

}  // namespace Quenfold
