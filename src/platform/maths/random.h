#pragma once

#include <cstdint>

namespace platform {

// The engine's global random generator: one process-wide state, seeded from the clock on first
// use. Main thread only. Its values are never stored, so only the same-seed-same-values promise
// matters, not the algorithm.
class Random {
 public:
  static void InitState(std::int32_t seed);
  // min included, max excluded; max <= min answers min.
  static std::int32_t Range(std::int32_t min, std::int32_t max);
  // Both ends included.
  static float Range(float min, float max);
  // A non-negative integer.
  static std::int32_t Next();

  // Forgets the state, as a new process starts.
  static void ResetForTests();
};

}  // namespace platform
