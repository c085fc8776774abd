#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

namespace Quenfold {

// Counts a number label from startValue to endValue in a fixed time, playing an animation id
// when it starts and another when it ends.
class CounterUIFixedDuration : public QFBehaviour {
 public:
  // Takes the object's own text label and shows defaultValue; raises
  // "GO<name> needs a Text component for CounterUI" on an object without one.
  void Init();
  // Finishes a running count first.
  void StartCount();
  // Finishes a running count at once: the label shows endValue and the end actions run.
  void StopCount();
  void SpeedUpAnimation(float factor);

  // The value in the sections of a number format such as "+#;-#;0" (positive; negative; zero):
  // each '#' or '0' run stands for the digits, everything else is written as it is.
  static std::string FormatNumber(int value, std::string_view format);

  float duration = 2.0f;
  std::string defaultValue;
  std::int32_t startValue = 0;
  std::int32_t endValue = 100;
  std::string numberFormat = "+#;-#;0";
  bool autoStart = false;
  float delay = 0.0f;
  float timeScaleSpeedUp = 1.0f;
  std::string startTrigger;
  std::string endTrigger;
  platform::UIEvent<> OnStart;
  platform::UIEvent<> OnComplete;

  std::int32_t value() const { return value_; }
  platform::Text* txt() const { return txt_.Get(); }

 protected:
  void Start() override;

 private:
  void Show(std::int32_t shown);

  platform::Handle<platform::Text> txt_;
  platform::Tween tween;
  std::int32_t value_ = 0;
  bool animationSpeedUp = false;
};

}  // namespace Quenfold
