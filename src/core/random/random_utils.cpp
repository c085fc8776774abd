/*
 * Draws from the engine's global generator, seeding it first when the seed is 1 or more. After
 * such a draw the engine is seeded again from a separate Mersenne Twister, itself seeded from the
 * steady clock on first need.
 */
#include "core/random/random_utils.h"

#include <chrono>
#include <memory>
#include <random>

#include "platform/maths/random.h"

namespace Quenfold {
namespace {

// Created on first need and kept for the process's life.
std::unique_ptr<std::mt19937>& systemRandom() {
  static std::unique_ptr<std::mt19937> generator;
  return generator;
}

std::int32_t NextSystemInt() {
  auto& generator = systemRandom();
  if (!generator) {
    generator = std::make_unique<std::mt19937>(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  }
  // Dropping the lowest of the 32 bits leaves 31, so the result lies in 0 to 2147483647 and the
  // cast never gives a negative seed.
  return static_cast<std::int32_t>((*generator)() >> 1);
}

template <class Draw>
auto Seeded(std::int32_t seed, Draw draw) {
  if (seed < 1) return draw();
  platform::Random::InitState(seed);
  auto value = draw();
  platform::Random::InitState(NextSystemInt());
  return value;
}

}  // namespace

std::int32_t RandomUtils::Range(std::int32_t min, std::int32_t max, std::int32_t seed) {
  return Seeded(seed, [&] { return platform::Random::Range(min, max); });
}

float RandomUtils::Range(float min, float max, std::int32_t seed) {
  return Seeded(seed, [&] { return platform::Random::Range(min, max); });
}

void RandomUtils::ResetForTests() { systemRandom().reset(); }

}  // namespace Quenfold
