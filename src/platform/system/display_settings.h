#pragma once

namespace platform {

// What the app asks of the display and the frame loop: multi-touch, when the screen may dim,
// the frame rate it aims at with its vertical-sync count, and anti-aliasing. Kept here for the
// window and the frame loop to follow; main thread only.
class DisplaySettings {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  static bool MultiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
  // Seconds of inactivity before the screen dims, or kNeverSleep, or kSystemSetting.
  static int SleepTimeout();
  static void SetSleepTimeout(int seconds);
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static int VSyncCount();
  static void SetVSyncCount(int count);
  static int AntiAliasing();
  static void SetAntiAliasing(int samples);

  static void ResetForTests();
};

}  // namespace platform
