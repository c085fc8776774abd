#include "core/random/qf_random.h"

#include <random>

namespace Quenfold {

void MersenneTwister::Seed(std::uint32_t seed) {
  _mt[0] = seed;
  seeded_ = 1;
  generated_ = 0;
  _mti = 0;
}

void MersenneTwister::EnsureSeeded(int count) {
  for (; seeded_ < count; ++seeded_) {
    const std::uint32_t previous = _mt[seeded_ - 1];
    _mt[seeded_] = 1812433253u * (previous ^ (previous >> 30)) + static_cast<std::uint32_t>(seeded_);
  }
}

// Word i of the next block, in place: words below i are already new, the rest still old.
void MersenneTwister::GenerateWord(int i) {
  constexpr std::uint32_t kUpper = 0x80000000u, kLower = 0x7FFFFFFFu, kMatrixA = 0x9908B0DFu;
  EnsureSeeded(i < N - M ? i + M + 1 : (i + 2 < N ? i + 2 : N));
  const std::uint32_t next = _mt[(i + 1) % N];
  const std::uint32_t y = (_mt[i] & kUpper) | (next & kLower);
  const std::uint32_t far = _mt[(i + M) % N];
  _mt[i] = far ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
}

std::uint32_t MersenneTwister::NextUInt32() {
  if (_mti >= N) {
    _mti = 0;
    generated_ = 0;
  }
  if (_mti == generated_) GenerateWord(generated_++);
  std::uint32_t y = _mt[_mti++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

QFRandom::QFRandom(int seed) : seed(seed) {
  if (seed != 0) {
    mTwister.Seed(static_cast<std::uint32_t>(seed));
  } else {
    std::random_device fresh;
    mTwister.Seed(fresh() & 0x7FFFFFFFu);
  }
}

int QFRandom::Range(int min, int max) {
  if (min == max) return max;
  const std::int64_t span = static_cast<std::int64_t>(max) - min + 1;
  const auto u = static_cast<std::int64_t>(NextUInt32());
  return static_cast<int>(min + u % span);
}

}  // namespace Quenfold
