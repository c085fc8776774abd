#pragma once

#include <cstdint>
#include <random>

namespace Quenfold {

// A seeded source that gives the same sequence for a seed on every device (MT19937 with its
// reference seeding). Seed 0 seeds from a fresh system random instead.
class QFRandom {
 public:
  explicit QFRandom(int seed);

  // min to max, both included; max when they are equal (no draw).
  int Range(int min, int max);
  std::uint32_t NextUInt32() { return static_cast<std::uint32_t>(mTwister()); }

  int seed;

 private:
  std::mt19937 mTwister;
};

// Plain or briefly seeded draws from the process's shared generator.
class RandomUtils {
 public:
  // min included, max excluded (min when max <= min). A seed of 1 or more gives the same value for
  // the same arguments; below 1 the draw is unseeded.
  static int Range(int min, int max, int seed);
};

}  // namespace Quenfold
