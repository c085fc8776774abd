#pragma once

#include <functional>
#include <string>

#include "ui/main_player_input_channel.h"

namespace Quenfold {

// One key's presses and releases: tells a click (a short hold) from a long click, and lets a
// release count only when the last counted one is old enough. Times are game time.
class ButtonPressTimer {
 public:
  using OnButtonEvent = std::function<void(QFInput::ButtonState, const std::string& actionName)>;

  ButtonPressTimer(std::string actionName, OnButtonEvent onButton);

  void Pressed();
  // A hold of at most tapMax is a click, one of at least longMin a long click, one in between
  // neither; every counted release then reports OnRelease. A release within `throttle` of the
  // last counted one reports nothing at all.
  void Released(float tapMax, float longMin, float throttle);
  void FireCallback(QFInput::ButtonState state);

  std::string keyCode = "None";
  float timeStarted = 0.0f;
  float lastClickTime = 0.0f;  // 0: never
  OnButtonEvent callback;

  static float Now();
};

}  // namespace Quenfold
