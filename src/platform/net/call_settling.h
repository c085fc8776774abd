#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// How a simulated run whose frames end with server calls under way steps on: frame after frame,
// waiting briefly for a call to end, until no call has been under way for a few frames, so those
// calls, their callbacks and the retries they start are done. A game that keeps calling (rounds
// autoplayed on) never goes quiet; it stops after a bound on the run's own frames instead of
// spending a wall-clock deadline.
struct CallSettling {
  static constexpr int kQuietFrames = 10;
  static constexpr int kMostFrames = 300;

  std::function<std::uint64_t()> inFlight;
  // Blocks until some call ends or a short limit runs out (a wait on a condition, not a sleep).
  std::function<void()> waitForACall;
  std::function<void()> frame;

  // The frames stepped.
  int Run() const;
};

}  // namespace platform
