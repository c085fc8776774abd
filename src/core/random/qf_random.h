#pragma once

#include <cstdint>

#include "core/random/mersenne_twister.h"

namespace Quenfold {

// A seeded random source whose sequence repeats on every device; reproducibility comes from
// storing the seed, never the state.
class QFRandom {
 public:
  // Seed 0 takes a seed from a fresh clock-seeded generator.
  explicit QFRandom(std::int32_t seed);

  // [min, max], both ends included; min == max answers max without drawing.
  std::int32_t Range(std::int32_t min, std::int32_t max);
  std::uint32_t NextUInt32() { return mTwister.NextUInt32(); }

  MersenneTwister mTwister;
  std::int32_t seed;
  bool debug = false;
};

}  // namespace Quenfold
