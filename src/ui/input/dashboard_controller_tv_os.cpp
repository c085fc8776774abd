/*
 * Turns touches, pad buttons and, with editorKeys, keyboard keys into the base class's publishing
 * calls. One finger is followed by its id from TouchStart through TouchMoved to TouchEnd; these
 * share totalDelta (travel since the start), currentDelta (travel since the last Move), startTime
 * and sentMoveEvent. Buttons go through CheckKey to KeyDown and KeyUp, which keep one
 * ButtonPressTimer per key, and the timer's callback publishes. A key's timer is made at its first
 * press, so KeyDown has to come before KeyUp.
 */
#include "ui/input/dashboard_controller_tv_os.h"

#include <cmath>

#include "core/util/logger.h"
#include "platform/input/text_input.h"

namespace Quenfold::TVOS {

using platform::Input;
using platform::Key;
using platform::MoveDirection;
using QFInput::ButtonState;

namespace {

std::string KeyName(Key key) {
  const int k = static_cast<int>(key);
  // Relies on the letters of Key being consecutive, as the digits are: Key::D lies 3 past Key::A
  // and gives "D", Digit7 gives "Alpha7".
  if (key >= Key::A && key <= Key::Z) return std::string(1, static_cast<char>('A' + (k - static_cast<int>(Key::A))));
  if (key >= Key::Digit0 && key <= Key::Digit9) {
    return "Alpha" + std::to_string(k - static_cast<int>(Key::Digit0));
  }
  switch (key) {
    case Key::Escape: return "Escape";
    case Key::Return: return "Return";
    case Key::Space: return "Space";
    case Key::Tab: return "Tab";
    case Key::Up: return "UpArrow";
    case Key::Down: return "DownArrow";
    case Key::Left: return "LeftArrow";
    case Key::Right: return "RightArrow";
    default: return "Key" + std::to_string(k);
  }
}

}  // namespace

bool KeyCode::Down() const {
  switch (kind) {
    case Kind::Keyboard: return Input::GetKeyDown(static_cast<Key>(code));
    case Kind::Mouse: return Input::GetMouseButtonDown(code);
    case Kind::Joystick: return Input::GetJoystickButtonDown(code);
  }
  return false;
}

bool KeyCode::Up() const {
  switch (kind) {
    case Kind::Keyboard: return Input::GetKeyUp(static_cast<Key>(code));
    case Kind::Mouse: return Input::GetMouseButtonUp(code);
    case Kind::Joystick: return Input::GetJoystickButtonUp(code);
  }
  return false;
}

std::string KeyCode::Name() const {
  switch (kind) {
    case Kind::Keyboard: return KeyName(static_cast<Key>(code));
    case Kind::Mouse: return "Mouse" + std::to_string(code);
    case Kind::Joystick: return "JoystickButton" + std::to_string(code);
  }
  return "None";
}

// Two keys may share a name: the keyboard's D and kPadDraw both report "Draw", each through its
// own timer.
DashboardControllerTvOs::DashboardControllerTvOs()
    : buttonMapping{
          {KeyCode::Keyboard(Key::M), "Magic"},
          {KeyCode::Keyboard(Key::U), "Undo"},
          {KeyCode::Keyboard(Key::D), "Draw"},
          {KeyCode::Keyboard(Key::Tab), "ToggleDebug"},
          {KeyCode::JoystickButton(kSurfacePress), "Submit"},
          {KeyCode::JoystickButton(kPlayPause), "PlayPause"},
          {KeyCode::JoystickButton(kMenu), "Menu"},
          {KeyCode::JoystickButton(kPadDraw), "Draw"},
          {KeyCode::JoystickButton(kPadUndo), "Undo"},
          {KeyCode::JoystickButton(kPadMagic), "Magic"},
      } {
#ifdef QF_DEVELOPMENT_BUILD
  editorKeys = true;
#endif
}

DashboardControllerTvOs::~DashboardControllerTvOs() = default;

void DashboardControllerTvOs::Update() {
  // Every step below acts on a button going down or up, or on a touch: with no finger followed,
  // it sleeps until input comes.
  if (lastFingerId < 0 && !Input::AnyButtonChange() && Input::TouchCount() == 0) {
    PauseUntilInput();
    return;
  }
  Process();
  // While a text field takes typed text, the keyboard's letters, arrows and Return are the field's.
  if (editorKeys && !platform::TextInput::IsActive()) ProcessEditor();
}

void DashboardControllerTvOs::Process() {
  ProcessTouch();
  ProcessButtons();
}

void DashboardControllerTvOs::ProcessTouch() {
  const int count = Input::TouchCount();
  if (lastFingerId < 0) {
    if (count == 0) return;
    // Touch 0 becomes the followed finger; other fingers are ignored until it ends.
    currentTouch = Input::GetTouch(0);
    lastFingerId = currentTouch.fingerId;
  } else {
    bool found = false;
    for (int i = 0; i < count; ++i) {
      const platform::Touch touch = Input::GetTouch(i);
      if (touch.fingerId != lastFingerId) continue;
      currentTouch = touch;
      found = true;
      break;
    }
    // A finger gone without an end has ended: its last state must not move the focus again.
    if (!found) {
      TouchEnd();
      return;
    }
  }
  switch (currentTouch.phase) {
    case platform::TouchPhase::Began: TouchStart(currentTouch); break;
    case platform::TouchPhase::Moved:
    case platform::TouchPhase::Stationary: TouchMoved(currentTouch); break;
    case platform::TouchPhase::Ended:
    case platform::TouchPhase::Canceled: TouchEnd(); break;
  }
}

void DashboardControllerTvOs::TouchStart(const platform::Touch& /*touch*/) {
  sentMoveEvent = false;
  totalDelta = {};
  currentDelta = {};
  startTime = ButtonPressTimer::Now();
  if (enableTap) {
    // Mouse button 0 stands for the tap: its timer starts here and TryTap releases it. If the
    // touch turns into a move or swipe, no release follows, and the next touch simply restarts the
    // timer.
    KeyDown(KeyCode::Mouse(0), [this](ButtonState state, const std::string& action) { Submit(state, action); });
  }
}

void DashboardControllerTvOs::TouchMoved(const platform::Touch& touch) {
  const platform::Vector2 d = touch.deltaPosition;
  totalDelta = {totalDelta.x + d.x, totalDelta.y + d.y};
  currentDelta = {currentDelta.x + d.x, currentDelta.y + d.y};
  const float frameTravel = std::sqrt(d.x * d.x + d.y * d.y);
  // Both tests must pass: over 10 pixels in all on one axis, and over 10 in this frame, so a slow
  // finger sends no Drag. With currentDelta at (50, 0), the normalized direction is (0.1, 0). This
  // runs before the Move step, which clears currentDelta.
  if ((std::fabs(totalDelta.x) > minDragDistance || std::fabs(totalDelta.y) > minDragDistance) &&
      frameTravel > maxTapDistance) {
    Drag(currentDelta, {currentDelta.x / directionNormalizeValue, currentDelta.y / directionNormalizeValue});
  }
  // At 30 pixels a frame, an old enough touch reaches 120 on the fourth frame and sends one Move;
  // the count restarts from zero, dropping the extra 20. sentMoveEvent then rules out a swipe or
  // tap for the rest of this touch.
  if ((std::fabs(currentDelta.x) >= minMoveDistance || std::fabs(currentDelta.y) >= minMoveDistance) &&
      ButtonPressTimer::Now() - startTime > maxSwipeTime) {
    Move(Dominant(currentDelta));
    sentMoveEvent = true;
    currentDelta = {};
  }
}

void DashboardControllerTvOs::TouchEnd() {
  // Both tests read totalDelta and sentMoveEvent, so the resets must come after them. Setting
  // lastFingerId to -1 lets the next touch be picked up.
  if (!TrySwipe()) TryTap();
  lastFingerId = -1;
  totalDelta = {};
  currentDelta = {};
  sentMoveEvent = false;
}

bool DashboardControllerTvOs::TrySwipe() {
  if (ButtonPressTimer::Now() - startTime > maxSwipeTime || sentMoveEvent) return false;
  // Each axis is measured alone: (200, 200) is no swipe although its length is about 283, while
  // (260, 0) within 0.4 seconds is one to the right.
  if (std::fabs(totalDelta.x) < minSwipeDistance && std::fabs(totalDelta.y) < minSwipeDistance) return false;
  Swipe(Dominant(totalDelta));
  return true;
}

void DashboardControllerTvOs::TryTap() {
  if (sentMoveEvent || !enableTap) return;
  // Only the distance is judged here; the timer judges the time, so a still finger held 0.5
  // seconds gives OnRelease without OnClick.
  if (std::fabs(totalDelta.x) < maxTapDistance && std::fabs(totalDelta.y) < maxTapDistance) KeyUp(KeyCode::Mouse(0));
}

MoveDirection DashboardControllerTvOs::Dominant(platform::Vector2 delta) const {
  // The longer axis wins and positive y is up: (-30, 80) gives Up. A tie goes to the horizontal,
  // so (50, 50) gives Right.
  if (std::fabs(delta.x) < std::fabs(delta.y)) return delta.y < 0.0f ? MoveDirection::Down : MoveDirection::Up;
  return delta.x < 0.0f ? MoveDirection::Left : MoveDirection::Right;
}

void DashboardControllerTvOs::ProcessButtons() {
  // The press surface speaks twice: CheckKey sends its ButtonEvent states through the timer, then
  // the frame it comes up sends Submit. The throttle holds back the timer's states, not this
  // Submit. Menu below works the same way with Cancel.
  if (CheckKey(KeyCode::JoystickButton(kSurfacePress))) {
    Submit(ButtonState::OnRelease, MainPlayerInputChannel::Submit::kActionName);
  }
  if (CheckKey(KeyCode::JoystickButton(kMenu))) Cancel();
  // The other pad buttons of the mapping (play/pause among them) are named buttons only.
  for (const auto& entry : buttonMapping) {
    const KeyCode& key = entry.first;
    // Surface press and menu were checked above; a second CheckKey in the same frame would report
    // their OnPress twice.
    if (key.kind != KeyCode::Kind::Joystick || key.code == kSurfacePress || key.code == kMenu) continue;
    CheckKey(key);
  }
  // A pad's d-pad moves as the arrows do, so a pad alone reaches every button.
  const std::pair<int, MoveDirection> pad[] = {
      {kPadLeft, MoveDirection::Left},
      {kPadRight, MoveDirection::Right},
      {kPadUp, MoveDirection::Up},
      {kPadDown, MoveDirection::Down},
  };
  for (const auto& [button, direction] : pad) {
    // Acts on the button coming up, so a held d-pad moves once and does not repeat.
    if (Input::GetJoystickButtonUp(button)) Move(direction);
  }
}

void DashboardControllerTvOs::ProcessEditor() {
  // Alt counts if it is held in the frame the arrow comes up, whatever it was when the arrow went
  // down.
  const bool alt = Input::GetKey(Key::LeftAlt) || Input::GetKey(Key::RightAlt);
  const std::pair<Key, MoveDirection> arrows[] = {
      {Key::Up, MoveDirection::Up},
      {Key::Down, MoveDirection::Down},
      {Key::Left, MoveDirection::Left},
      {Key::Right, MoveDirection::Right},
  };
  for (const auto& [key, direction] : arrows) {
    if (!Input::GetKeyUp(key)) continue;
    if (alt) {
      Swipe(direction);
    } else {
      Move(direction);
    }
  }
  if (Input::GetKeyUp(Key::Return)) Submit(ButtonState::OnRelease, MainPlayerInputChannel::Submit::kActionName);
  // The controller buttons of the mapping are Process's.
  for (const auto& entry : buttonMapping) {
    if (entry.first.kind == KeyCode::Kind::Keyboard) CheckKey(entry.first);
  }
}

bool DashboardControllerTvOs::CheckKey(KeyCode key) {
  // Down is handled before up, so a key pressed and let go within one frame still starts its timer
  // before releasing it. The answer is true for every key up, even when the timer throttles it or
  // no press was seen.
  if (key.Down()) {
    KeyDown(key, [this](ButtonState state, const std::string& action) { ButtonEvent(state, action); });
  }
  if (key.Up()) {
    KeyUp(key);
    return true;
  }
  return false;
}

// Finds a key's timer by kind and code, null before its first press. The timers sit behind
// unique_ptr, so the pointer stays good when buttonTimers grows.
ButtonPressTimer* DashboardControllerTvOs::TimerOf(KeyCode key) {
  for (auto& [k, timer] : buttonTimers) {
    if (k == key) return timer.get();
  }
  return nullptr;
}

void DashboardControllerTvOs::KeyDown(KeyCode key, const ButtonPressTimer::OnButtonEvent& onButton) {
  ButtonPressTimer* timer = TimerOf(key);
  // Name and callback are fixed at the first press: later presses reuse the timer and ignore
  // onButton, and a later change to buttonMapping does not rename it.
  if (timer == nullptr) {
    std::string action;
    bool mapped = false;
    for (const auto& [k, name] : buttonMapping) {
      if (k == key) {
        action = name;
        mapped = true;
        break;
      }
    }
    if (!mapped) {
      // An unmapped key goes by its own name, such as "Mouse0" for a tap, and warns once, since
      // its timer exists from then on.
      action = key.Name();
      Logger::Warn("Pressed button " + action + " but no mapping found");
    }
    buttonTimers.emplace_back(key, std::make_unique<ButtonPressTimer>(action, onButton));
    timer = buttonTimers.back().second.get();
  }
  timer->Pressed();
}

void DashboardControllerTvOs::KeyUp(KeyCode key) {
  ButtonPressTimer* timer = TimerOf(key);
  // Happens when the key went down while this controller was not reading input.
  if (timer == nullptr) {
    Logger::Warn("Received " + key.Name() + " key up event but not key down!");
    return;
  }
  timer->Released(maxTapTime, minLongClickTime, buttonThrottleTime);
}

}  // namespace Quenfold::TVOS
