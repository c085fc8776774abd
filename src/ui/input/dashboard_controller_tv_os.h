#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/key.h"
#include "ui/input/button_press_timer.h"
#include "ui/input/dashboard_controller_base.h"

namespace Quenfold::TVOS {

// A key the controller reads: a keyboard key, a mouse button or a controller button (by the
// game's numbers, see platform::SdlInput).
struct KeyCode {
  enum class Kind { Keyboard, Mouse, Joystick };
  Kind kind = Kind::Keyboard;
  int code = 0;

  static KeyCode Keyboard(platform::Key key) { return {Kind::Keyboard, static_cast<int>(key)}; }
  static KeyCode Mouse(int button) { return {Kind::Mouse, button}; }
  static KeyCode JoystickButton(int button) { return {Kind::Joystick, button}; }

  bool Down() const;
  bool Up() const;
  std::string Name() const;
  bool operator==(const KeyCode&) const = default;
};

// A TV remote: its touch surface moves the focus (a slow travel, a move every 100 pixels once the
// touch is older than a swipe), swipes, drags and, with enableTap, taps; its surface press
// submits, its menu button cancels, and play/pause is a named button. A pad's d-pad moves too, and
// its X, Y and right shoulder are the named buttons "Draw", "Undo" and "Magic". Off unless something
// keeps it on (ShouldActivate answers false). ProcessEditor is the same on a keyboard.
class DashboardControllerTvOs : public DashboardControllerBase {
 public:
  static constexpr int kSurfacePress = 14;
  static constexpr int kPlayPause = 15;
  static constexpr int kMenu = 0;
  static constexpr int kPadLeft = 4;
  static constexpr int kPadRight = 5;
  static constexpr int kPadUp = 6;
  static constexpr int kPadDown = 7;
  // A pad's X, Y and right shoulder: the classic board's draw, undo and magic.
  static constexpr int kPadDraw = 16;
  static constexpr int kPadUndo = 17;
  static constexpr int kPadMagic = 18;

  DashboardControllerTvOs();
  ~DashboardControllerTvOs() override;

  bool ShouldActivate() override { return false; }
  // The touch step, then the button step.
  void Process() override;
  // Arrows move (with Alt they swipe), Return submits, then the keyboard keys of the mapping.
  // Escape is left to the back button, so one press closes one thing.
  void ProcessEditor();

  std::vector<std::pair<KeyCode, std::string>> buttonMapping;
  std::vector<std::pair<KeyCode, std::unique_ptr<ButtonPressTimer>>> buttonTimers;
  bool enableTap = false;
  float maxTapDistance = 10.0f;
  float maxTapTime = 0.2f;
  float minLongClickTime = 1.25f;
  float minMoveDistance = 100.0f;
  float minDragDistance = 10.0f;
  float minSwipeDistance = 250.0f;
  float maxSwipeTime = 0.4f;
  float directionNormalizeValue = 500.0f;
  float buttonThrottleTime = 0.1f;
  int lastFingerId = -1;
  platform::Touch currentTouch;
  float startTime = 0.0f;
  platform::Vector2 totalDelta;
  platform::Vector2 currentDelta;
  bool sentMoveEvent = false;
  // Runs ProcessEditor every frame after Process (development builds).
  bool editorKeys = false;

 protected:
  void Update() override;

 private:
  void ProcessTouch();
  void ProcessButtons();
  void TouchStart(const platform::Touch& touch);
  void TouchMoved(const platform::Touch& touch);
  void TouchEnd();
  bool TrySwipe();
  void TryTap();
  // Down this frame: press; up this frame: release, and answers true.
  bool CheckKey(KeyCode key);
  void KeyDown(KeyCode key, const ButtonPressTimer::OnButtonEvent& onButton);
  void KeyUp(KeyCode key);
  ButtonPressTimer* TimerOf(KeyCode key);
  platform::MoveDirection Dominant(platform::Vector2 delta) const;
};

}  // namespace Quenfold::TVOS
