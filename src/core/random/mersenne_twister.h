#pragma once

#include <array>
#include <cstdint>

namespace Quenfold {

// The 32-bit MT19937 of Matsumoto and Nishimura, seeded by its reference routine, so a stored
// seed gives the same sequence on every device. The state is seeded and twisted one word at a
// time as the draws reach it, in the reference order: a generator made for one draw costs a few
// hundred steps, not a whole twist of its 624 words.
class MersenneTwister {
 public:
  static constexpr int N = 624;
  static constexpr int M = 397;
  static constexpr std::uint32_t MatrixA = 0x9908B0DFu;
  static constexpr std::uint32_t UpperMask = 0x80000000u;
  static constexpr std::uint32_t LowerMask = 0x7FFFFFFFu;
  static constexpr std::uint32_t TemperingMaskB = 0x9D2C5680u;
  static constexpr std::uint32_t TemperingMaskC = 0xEFC60000u;

  explicit MersenneTwister(std::uint32_t seed);

  std::uint32_t NextUInt32();

 private:
  // Seeds the words up to `last`, inclusive.
  void SeedThrough(int last);

  std::array<std::uint32_t, N> _mt{};
  // The word the next draw twists and gives.
  std::int16_t _mti = 0;
  // How many words the seeding has made; the rest wait for the first pass of the draws.
  std::int16_t _seeded = 1;
  static constexpr std::uint32_t _mag01[2] = {0u, MatrixA};
};

}  // namespace Quenfold
