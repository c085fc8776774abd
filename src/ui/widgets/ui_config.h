#pragma once

#include <cstdint>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

// Applies the app's display settings when the scene starts: multi-touch, the sleep time-out,
// the frame rate the battery saver allows (again at every change of it), anti-aliasing and the
// room the tween package keeps.
class UIConfig : public QFBehaviour {
 public:
  enum class SleepTimeoutEnum : std::int32_t { NeverSleep = 0, SystemSetting = 1, FixedValue = 2 };

  static constexpr int kLowFrameRate = 30;
  static constexpr int kHighFrameRate = 60;
  static constexpr int kTweenCapacity = 400;
  static constexpr int kSequenceCapacity = 100;

  bool multiTouchEnabled = true;
  std::int32_t antiAliasing = 0;
  SleepTimeoutEnum sleepTimeout = SleepTimeoutEnum::SystemSetting;
  std::int32_t sleepTimeoutInSeconds = 0;

 protected:
  // An unknown sleep time-out raises "Unknown sleep timout setting!" and nothing after it runs.
  void Start() override;

 private:
  static void ApplyFrameRate(bool batterySaver);
};

}  // namespace Quenfold
