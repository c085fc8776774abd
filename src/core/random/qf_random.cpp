/*
 * Draws integers in a range by reducing one raw twister output modulo the size of the range.
 */
#include "core/random/qf_random.h"

#include <chrono>
#include <random>

#include <fmt/core.h>

#include "core/util/logger.h"

namespace Quenfold {
namespace {

std::uint32_t TwisterSeed(std::int32_t seed) {
  // Negative seeds wrap, so -1 seeds the twister with 4294967295.
  if (seed != 0) return static_cast<std::uint32_t>(seed);
  std::mt19937 fresh(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return fresh() >> 1;  // a non-negative integer
}

}  // namespace

QFRandom::QFRandom(std::int32_t seed) : mTwister(TwisterSeed(seed)), seed(seed) {}

std::int32_t QFRandom::Range(std::int32_t min, std::int32_t max) {
  if (min == max) return max;
  // 64 bits hold even the full int range without overflow. Needs min <= max. Range(1, 6) has span
  // 6, so a draw of 13 gives 1 + 1 = 2.
  std::int64_t span = std::int64_t{max} - min + 1;
  std::int64_t u = mTwister.NextUInt32();
  auto result = static_cast<std::int32_t>(min + u % span);
  if (debug) Logger::Info(fmt::format("Random seed{} {} {} {}", seed, min, max, result));
  return result;
}

}  // namespace Quenfold
