#pragma once

#include "platform/frame/frame_clock.h"

// A clock that moves only when the test moves it: the disk's clock of a run whose frames go far
// faster than the wall.
class HandMovedClock final : public platform::FrameClock {
 public:
  double now = 0.0;
  int reads = 0;  // how often it was read
  double Now() override {
    ++reads;
    return now;
  }
  void SleepUntil(double time) override {
    if (time > now) now = time;
  }
};
