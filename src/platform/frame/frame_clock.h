#pragma once

namespace platform {

// The clock the frame loop measures frames with and waits on. The real one is the machine's
// steady clock; tests hand the loop a fake one that moves only when told or when waited on.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  // Seconds from a fixed origin; never goes back.
  virtual double Now() = 0;
  // Returns at `time` (or at once when it has passed).
  virtual void SleepUntil(double time) = 0;

  // The steady clock of the machine.
  static FrameClock& Real();
};

}  // namespace platform
