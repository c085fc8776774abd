/*
 * Moves the clock on by one frame, treating a bad step as zero so that the frame still counts.
 */
#include "platform/frame/time.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.0f) return;
  timeScale_ = scale;
}

void Time::Advance(float unscaledDt) {
  if (!std::isfinite(unscaledDt) || unscaledDt < 0.0f) unscaledDt = 0.0f;
  Advance(unscaledDt, realtime_ + unscaledDt);
}

void Time::Advance(float unscaledDt, double realtimeSinceStartup) {
  if (!std::isfinite(unscaledDt) || unscaledDt < 0.0f) unscaledDt = 0.0f;
  ++frameCount_;
  unscaledDeltaTime_ = unscaledDt;
  // A step of 0.02 at scale 0.5 adds 0.01 to game time, while real time follows its own reading.
  deltaTime_ = unscaledDt * timeScale_;
  if (std::isfinite(realtimeSinceStartup)) realtime_ = std::max(realtime_, realtimeSinceStartup);
  time_ += deltaTime_;
  frameStamp_ = static_cast<float>(realtime_);
}

}  // namespace platform
