#pragma once

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"
#include "ui/input/qf_event_data.h"

namespace platform {
class Button;
class Image;
}  // namespace platform

namespace Quenfold {

// A button background that fills while a controller key is held on the focused button and
// empties when it is let go.
class ButtonFillBackground : public QFBehaviour, public IButtonHandler {
 public:
  void OnButton(ButtonEventData& eventData) override;

  platform::Handle<platform::Image> targetGraphic;
  float fillDuration = 1.0f;
  float clearDuration = 0.2f;

 protected:
  void Start() override;

 private:
  void TweenTo(float value, float duration);

  bool canAnimate = false;
  platform::Handle<platform::Button> myButton;
  platform::Tween tween;
};

}  // namespace Quenfold
