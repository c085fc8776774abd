#pragma once

#include <cstdint>
#include <functional>

namespace platform {

class FrameClock;

// The real-time frame loop of a running game. Each frame's step is the time measured since the
// previous frame, cut to `MaxStep()` after a hitch (a long load must not throw every animation to
// its end), and the frame is handed the real clock too. Then the loop waits for the next frame:
// with vertical sync the present already waited for the display, so it only sleeps when a frame
// came back well inside the budget (a hidden window does not wait); without it, it sleeps until
// the frame's slot in the budget. A frame that is late by more than a whole budget starts the
// schedule again from now, so the loop never runs a burst of frames to catch up.
class FrameLoop {
 public:
  // One frame: the step in seconds and the real time since the loop began.
  using TickFn = std::function<void(float step, double realtime)>;
  static constexpr int kDefaultFrameRate = 60;
  static constexpr float kDefaultMaxStep = 0.1f;

  FrameLoop(FrameClock& clock, TickFn tick);

  int TargetFrameRate() const { return frameRate_; }
  void SetTargetFrameRate(int framesPerSecond);  // non-positive rates are ignored
  bool Vsync() const { return vsync_; }
  void SetVsync(bool presentWaitsForDisplay) { vsync_ = presentWaitsForDisplay; }
  float MaxStep() const { return maxStep_; }
  void SetMaxStep(float seconds);  // non-positive values are ignored

  // Measures, ticks, then waits for the next frame's slot.
  void RunFrame();
  std::int64_t FrameCount() const { return frames_; }

 private:
  double Budget() const { return 1.0 / frameRate_; }

  FrameClock& clock_;
  TickFn tick_;
  int frameRate_ = kDefaultFrameRate;
  float maxStep_ = kDefaultMaxStep;
  bool vsync_ = false;
  bool started_ = false;
  double origin_ = 0.0;
  double lastStart_ = 0.0;
  double nextSlot_ = 0.0;
  std::int64_t frames_ = 0;
};

}  // namespace platform
