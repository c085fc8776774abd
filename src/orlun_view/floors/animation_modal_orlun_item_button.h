#pragma once

#include "core/base/qf_behaviour.h"
#include "platform/tween/tween.h"

namespace platform {
class Button;
}

namespace Quenfold {

// Keeps the button on its object pressable only while a round runs: off until a moment after the
// round starts, off again as soon as it begins to stop. What the button opens is set on the scene;
// the component only notes the press.
class AnimationModalOrlunItemButton : public QFBehaviour {
 public:
  static constexpr float kEnableDelay = 0.1f;
  static constexpr const char* kPressedMessage = "AnimationModalOrlunItemButton pressed...";

  void OnButtonPressed();

  platform::Button* itemButton = nullptr;

 protected:
  void Start() override;

 private:
  void SetButtonEnabled(bool enabled);
  platform::Tween enableLater_;
};

}  // namespace Quenfold
