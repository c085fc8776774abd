#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "platform/input/event_handlers.h"

namespace platform {
class Button;
}

namespace Quenfold {

class ThrottleCallback;

// Put on a button: a click asks for the button sound (SoundChannel::ButtonClickSoundEvent), at
// most once in 0.2 s of game time, and never while the button is not interactable.
class ButtonClickSound : public QFBehaviour, public platform::IPointerClickHandler {
 public:
  static constexpr float kThrottleTime = 0.2f;

  ButtonClickSound();
  ~ButtonClickSound() override;

  void OnPointerClick(platform::PointerEventData& eventData) override;

  platform::Button* button = nullptr;
  std::unique_ptr<ThrottleCallback> eventTrigger;

 protected:
  void Start() override;

 private:
  void AtTouch();
};

}  // namespace Quenfold
