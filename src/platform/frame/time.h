#pragma once

#include <cstdint>

namespace platform {

// Frame time of the engine. The engine advances it at the start of each frame with the frame's
// step; game (scaled) time follows the time scale, the unscaled step does not. Real time is the
// clock the frame loop reads (the sum of the steps when frames are driven by hand, as in tests),
// so it keeps up with the wall even when a long frame's step was cut short.
class Time {
 public:
  std::int64_t FrameCount() const { return frameCount_; }  // 1 during the first frame
  float DeltaTime() const { return deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float TimeSinceStart() const { return static_cast<float>(time_); }
  float RealtimeSinceStartup() const { return static_cast<float>(realtime_); }
  // Sums kept in double so long sessions do not drift; timers compare against these.
  double TimeSinceStartPrecise() const { return time_; }
  double RealtimeSinceStartupPrecise() const { return realtime_; }
  float TimeScale() const { return timeScale_; }
  // Negative or non-finite scales are ignored; zero freezes game time.
  void SetTimeScale(float scale);

  // The real time of the frame under way, of the clock advanced last: a stamp for records kept on
  // every call (the bus's last messages) that must not read a clock, in the float they keep. Main
  // thread.
  static float FrameStamp() { return frameStamp_; }

  // Called by the engine once per frame with the frame step; real time moves by the step, or to
  // the given reading of the real clock (never backwards).
  void Advance(float unscaledDt);
  void Advance(float unscaledDt, double realtimeSinceStartup);

 private:
  std::int64_t frameCount_ = 0;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double time_ = 0.0;
  double realtime_ = 0.0;
  float timeScale_ = 1.0f;
  inline static float frameStamp_ = 0.0f;
};

}  // namespace platform
