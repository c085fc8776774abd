/*
 * Draws integers from MT19937 generators, either one owned by an object or one shared by the
 * process. Both ranges reduce a 32-bit draw by modulo, but QFRandom includes the maximum and
 * RandomUtils leaves it out.
 */
#include "core/util/qf_random.h"

namespace Quenfold {

namespace {

std::mt19937& SharedGenerator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

}  // namespace

// The seed field stays 0 for a fresh seed, so it can't be used to repeat that sequence.
QFRandom::QFRandom(int seed) : seed(seed) {
  if (seed != 0) {
    mTwister.seed(static_cast<std::uint32_t>(seed));
  } else {
    std::random_device fresh;
    mTwister.seed(fresh() & 0x7FFFFFFFu);
  }
}

int QFRandom::Range(int min, int max) {
  if (min == max) return max;
  // The span is 64-bit because the full int range holds 2^32 values. For 1 to 6 it is 6, and a
  // draw of 10 gives 1 + 4 = 5.
  const std::int64_t span = static_cast<std::int64_t>(max) - min + 1;
  const auto u = static_cast<std::int64_t>(NextUInt32());
  return static_cast<int>(min + u % span);
}

int RandomUtils::Range(int min, int max, int seed) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  if (seed >= 1) {
    // A private generator for the seeded draw, so the shared sequence is left as it was.
    std::mt19937 seeded(static_cast<std::uint32_t>(seed));
    return static_cast<int>(min + static_cast<std::int64_t>(seeded() % span));
  }
  return static_cast<int>(min + static_cast<std::int64_t>(SharedGenerator()() % span));
}

}  // namespace Quenfold
