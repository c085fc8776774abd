#pragma once

#include <array>
#include <cstdint>

namespace Quenfold {

// MT19937 with its reference seeding (init_genrand), the same sequence as std::mt19937. The state
// is made word by word as outputs are asked for, so a generator seeded for one draw (the weighted
// choices of every floor) costs a few hundred words instead of the whole state twice.
class MersenneTwister {
 public:
  static constexpr int N = 624;
  static constexpr int M = 397;

  explicit MersenneTwister(std::uint32_t seed = 5489u) { Seed(seed); }
  void Seed(std::uint32_t seed);
  std::uint32_t NextUInt32();

 private:
  void EnsureSeeded(int count);
  void GenerateWord(int i);

  std::array<std::uint32_t, N> _mt{};
  int seeded_ = 0;     // words of the seeding made so far (all N once a block has been used up)
  int generated_ = 0;  // words of the current block made
  int _mti = 0;        // the next word to temper
};

// A seeded source that gives the same sequence for a seed on every device (MT19937 with its
// reference seeding). Seed 0 seeds from a fresh system random instead.
class QFRandom {
 public:
  explicit QFRandom(int seed);

  // min to max, both included; max when they are equal (no draw).
  int Range(int min, int max);
  std::uint32_t NextUInt32() { return mTwister.NextUInt32(); }

  int seed;

 private:
  MersenneTwister mTwister;
};

}  // namespace Quenfold
