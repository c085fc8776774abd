/*
 * Holds the requested display settings in one record for the whole process: setters store the
 * value as given and getters return it, with no call to a window or driver.
 */
#include "platform/system/display_settings.h"

namespace platform {
namespace {

// These initial values are what getters answer before a setter runs.
struct Values {
  bool multiTouch = true;
  int sleepTimeout = DisplaySettings::kSystemSetting;
  int targetFrameRate = 60;
  int vSyncCount = 1;
  int antiAliasing = 0;
};

// Built on first use, so a call during another file's static initialisation still finds the
// defaults.
Values& Current() {
  static Values values;
  return values;
}

}  // namespace

bool DisplaySettings::MultiTouchEnabled() { return Current().multiTouch; }
void DisplaySettings::SetMultiTouchEnabled(bool enabled) { Current().multiTouch = enabled; }
int DisplaySettings::SleepTimeout() { return Current().sleepTimeout; }
void DisplaySettings::SetSleepTimeout(int seconds) { Current().sleepTimeout = seconds; }
int DisplaySettings::TargetFrameRate() { return Current().targetFrameRate; }
void DisplaySettings::SetTargetFrameRate(int framesPerSecond) { Current().targetFrameRate = framesPerSecond; }
int DisplaySettings::VSyncCount() { return Current().vSyncCount; }
void DisplaySettings::SetVSyncCount(int count) { Current().vSyncCount = count; }
int DisplaySettings::AntiAliasing() { return Current().antiAliasing; }
void DisplaySettings::SetAntiAliasing(int samples) { Current().antiAliasing = samples; }
// Assigns a whole fresh record, so a field added to Values is reset too.
void DisplaySettings::ResetForTests() { Current() = Values(); }

}  // namespace platform
