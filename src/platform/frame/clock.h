#pragma once

#include <cstdint>

namespace platform {

// The wall clock in Unix time (UTC). Tests pin it and move it by hand; it never moves on its own
// while pinned. Safe to read from any thread.
class Clock {
 public:
  static std::int64_t UnixNow();              // seconds
  static std::int64_t UnixNowMilliseconds();  // milliseconds

  static void SetForTests(std::int64_t unixSeconds);
  static void SetForTestsMilliseconds(std::int64_t unixMilliseconds);
  static void Advance(std::int64_t seconds);  // pins the clock first if it was real
  static void AdvanceMilliseconds(std::int64_t milliseconds);
  static void UseRealClock();
  static bool IsPinned();
  static void ResetForTests() { UseRealClock(); }
};

}  // namespace platform
