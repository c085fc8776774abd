#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace platform {

// A worker thread's sleep on the game's clock (Clock): while the clock is pinned it wakes only
// when a test moves the clock past its time, so a worker's pauses follow the test clock and a
// test never waits for the wall. Stop wakes the sleeper at once, for good.
class ClockWait {
 public:
  // True when the clock reached the time, false when stopped first.
  bool SleepUntil(std::int64_t unixMilliseconds);
  bool SleepFor(std::int64_t milliseconds);
  void Stop();
  bool Stopped() const { return stopped_.load(std::memory_order_acquire); }

  // Threads asleep in any ClockWait for a time the clock has not reached yet.
  static int Sleeping();
  // Waits on a condition (no sleeping) until at least `count` threads are so asleep; false when the
  // limit passes first. Tests call it before moving the clock on.
  static bool WaitForSleepers(int count, std::chrono::milliseconds limit = std::chrono::seconds(30));

 private:
  std::atomic<bool> stopped_{false};
};

}  // namespace platform
