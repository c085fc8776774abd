/*
 * Measures the time from a key's press to its release and hands the resulting states, with the
 * action name, to one callback.
 */
#include "ui/input/button_press_timer.h"

#include <utility>

#include "platform/scene/engine.h"

namespace Quenfold {

using QFInput::ButtonState;

float ButtonPressTimer::Now() {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  return engine != nullptr ? engine->GetTime().TimeSinceStart() : 0.0f;
}

ButtonPressTimer::ButtonPressTimer(std::string actionName, OnButtonEvent onButton)
    : keyCode(std::move(actionName)), timeStarted(Now()), callback(std::move(onButton)) {}

void ButtonPressTimer::Pressed() {
  timeStarted = Now();
  FireCallback(ButtonState::OnPress);
}

void ButtonPressTimer::Released(float tapMax, float longMin, float throttle) {
  const float now = Now();
  // The zero test lets the first release count even within the first `throttle` seconds of game
  // time.
  if (lastClickTime != 0.0f && now - lastClickTime < throttle) return;
  lastClickTime = now;
  const float held = now - timeStarted;
  // With tapMax 0.2 and longMin 1.25, a 0.15 s hold reports OnClick then OnRelease, a 0.6 s hold
  // OnRelease alone.
  if (held <= tapMax) {
    FireCallback(ButtonState::OnClick);
  } else if (held >= longMin) {
    FireCallback(ButtonState::OnLongClick);
  }
  FireCallback(ButtonState::OnRelease);
}

void ButtonPressTimer::FireCallback(ButtonState state) {
  if (callback) callback(state, keyCode);
}

}  // namespace Quenfold
