#include "core/random/random_utils.h"

#include <chrono>
#include <random>

namespace Quenfold {

namespace {

std::mt19937& Unseeded() {
  static std::mt19937 generator(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return generator;
}

std::int32_t Draw(std::mt19937& generator, std::int32_t min, std::int32_t max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
  return static_cast<std::int32_t>(min + static_cast<std::int64_t>(generator() % span));
}

}  // namespace

std::int32_t RandomUtils::Range(std::int32_t min, std::int32_t max, std::int32_t seed) {
  if (seed < 1) return Draw(Unseeded(), min, max);
  std::mt19937 seeded(static_cast<std::uint32_t>(seed));
  return Draw(seeded, min, max);
}

void RandomUtils::ResetForTests() {}

}  // namespace Quenfold
