#pragma once

#include <array>
#include <cstdint>

namespace Quenfold {

// The 32-bit MT19937 of Matsumoto and Nishimura, seeded by its reference routine, so a stored
// seed gives the same sequence on every device.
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
  void Regenerate();

  std::array<std::uint32_t, N> _mt{};
  std::int16_t _mti = N;
  static constexpr std::uint32_t _mag01[2] = {0u, MatrixA};
};

}  // namespace Quenfold
