#pragma once

namespace platform {

class FrameClock;

// The clock that paces writes to the disk (durable saves, crash notes): the machine's steady
// clock, whatever the game's time scale, so a sped-up run costs the disk and the battery no more
// per second than a real one. Tests whose frames stand for real time make it follow the live
// engine's real time, or hand in a clock they move by hand. Main thread.
class DiskClock {
 public:
  static double Now();  // seconds from a fixed origin; never goes back on one clock

  // The live engine's real time (0 without one).
  static void FollowFramesForTests();
  // `clock` is read until another clock is chosen; it must outlive that.
  static void UseClockForTests(FrameClock& clock);
  static void UseRealClock();

  // While one is in scope, the machine's clock is read once, when it began: the steps of one
  // sped-up frame share a reading instead of each routine that waits on the disk reading it at
  // each step. Main thread; nested ones keep the outermost reading.
  class FrameReading {
   public:
    FrameReading();
    ~FrameReading();
    FrameReading(const FrameReading&) = delete;
    FrameReading& operator=(const FrameReading&) = delete;

   private:
    bool outermost_;
  };
};

}  // namespace platform
