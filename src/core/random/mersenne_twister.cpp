#include "core/random/mersenne_twister.h"

namespace Quenfold {

MersenneTwister::MersenneTwister(std::uint32_t seed) { _mt[0] = seed; }

void MersenneTwister::SeedThrough(int last) {
  for (int i = _seeded; i <= last; ++i) {
    _mt[i] = 1812433253u * (_mt[i - 1] ^ (_mt[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
  }
  _seeded = static_cast<std::int16_t>(last + 1);
}

std::uint32_t MersenneTwister::NextUInt32() {
  // The reference twists all words at once, in order; a word's twist reads the next word and the
  // one M further on, which the words twisted before it have not touched in this pass, or have
  // when the reference's pass had too. Twisting each word as it is drawn gives the same words.
  const int k = _mti;
  const int next = k + 1 < N ? k + 1 : 0;
  const int far = k < N - M ? k + M : k + M - N;
  // The first pass reaches the words of the seeding M ahead of itself.
  if (_seeded <= far) SeedThrough(far);
  const std::uint32_t mixed = (_mt[k] & UpperMask) | (_mt[next] & LowerMask);
  _mt[k] = _mt[far] ^ (mixed >> 1) ^ _mag01[mixed & 1u];
  _mti = static_cast<std::int16_t>(next);
  std::uint32_t y = _mt[k];
  y ^= y >> 11;
  y ^= (y << 7) & TemperingMaskB;
  y ^= (y << 15) & TemperingMaskC;
  y ^= y >> 18;
  return y;
}

}  // namespace Quenfold
