#include "core/random/mersenne_twister.h"

namespace Quenfold {

MersenneTwister::MersenneTwister(std::uint32_t seed) {
  _mt[0] = seed;
  for (int i = 1; i < N; ++i) {
    _mt[i] = 1812433253u * (_mt[i - 1] ^ (_mt[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
  }
  _mti = N;
}

void MersenneTwister::Regenerate() {
  for (int k = 0; k < N; ++k) {
    std::uint32_t y = (_mt[k] & UpperMask) | (_mt[(k + 1) % N] & LowerMask);
    _mt[k] = _mt[(k + M) % N] ^ (y >> 1) ^ _mag01[y & 1u];
  }
  _mti = 0;
}

std::uint32_t MersenneTwister::NextUInt32() {
  if (_mti >= N) Regenerate();
  std::uint32_t y = _mt[_mti++];
  y ^= y >> 11;
  y ^= (y << 7) & TemperingMaskB;
  y ^= (y << 15) & TemperingMaskC;
  y ^= y >> 18;
  return y;
}

}  // namespace Quenfold
