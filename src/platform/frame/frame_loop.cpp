#include "platform/frame/frame_loop.h"

#include <algorithm>
#include <utility>

#include "platform/frame/frame_clock.h"

namespace platform {
namespace {

// How much earlier than the budget a frame with vertical sync may come back before the loop
// decides the display did not wait; sleeping closer to the budget would miss the next refresh.
constexpr double kVsyncSlack = 0.0015;

}  // namespace

FrameLoop::FrameLoop(FrameClock& clock, TickFn tick) : clock_(clock), tick_(std::move(tick)) {}

void FrameLoop::SetTargetFrameRate(int framesPerSecond) {
  if (framesPerSecond > 0) frameRate_ = framesPerSecond;
}

void FrameLoop::SetMaxStep(float seconds) {
  if (seconds > 0.0f) maxStep_ = seconds;
}

void FrameLoop::RunFrame() {
  const double start = clock_.Now();
  double step = Budget();  // the first frame has nothing to measure
  if (!started_) {
    started_ = true;
    origin_ = start;
    nextSlot_ = start;
  } else {
    step = start - lastStart_;
  }
  lastStart_ = start;
  tick_(static_cast<float>(std::clamp(step, 0.0, static_cast<double>(maxStep_))), start - origin_);
  ++frames_;

  const double budget = Budget();
  const double now = clock_.Now();
  if (vsync_) {
    if (now - start < budget - kVsyncSlack) clock_.SleepUntil(start + budget - kVsyncSlack);
    nextSlot_ = start + budget;
    return;
  }
  nextSlot_ += budget;
  if (now > nextSlot_ + budget) {
    nextSlot_ = now;  // a hitch: start the schedule again rather than catch up
  } else if (now < nextSlot_) {
    clock_.SleepUntil(nextSlot_);
  }
}

}  // namespace platform
