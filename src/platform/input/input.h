#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key.h"
#include "platform/maths/vector.h"

namespace platform {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels, y upwards
  Vector2 deltaPosition;  // movement during this frame
  TouchPhase phase = TouchPhase::Began;
};

// Polled input of the current frame: keys, mouse buttons and touches. What the window (or a test)
// reports between two frames shows in the next frame: GetKeyDown answers true during exactly the
// frame after the press. Main thread only.
class Input {
 public:
  static constexpr int kMaxTouches = 10;

  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);

  // Buttons: 0 left, 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 MousePosition();

  // Touches down this frame, plus those that ended during it, in the order they began.
  static int TouchCount();
  static Touch GetTouch(int index);  // a default touch for an index out of range

  // Game controllers, all connected ones together. Buttons go by the game's own numbers
  // (SdlInput's table says which physical button is which); the axes are "Horizontal" and
  // "LeftStickX" (the left stick, right positive) and "Vertical" and "LeftStickY" (up positive),
  // each in [-1, 1]; any other name reads 0.
  static constexpr int kMaxJoystickButtons = 20;
  static bool GetJoystickButton(int button);
  static bool GetJoystickButtonDown(int button);
  static bool GetJoystickButtonUp(int button);
  // Whether any key, mouse button or pad button went down or up this frame: one look for those
  // that would otherwise poll each of theirs every frame.
  static bool AnyButtonChange();
  static float GetAxis(std::string_view name);
  // The last frame that a report (below) shows in; -1 before any. A frame with nothing reported
  // for it brings no input.
  static std::int64_t LastReportFrame();
  // The names of the connected controllers, in the order they connected.
  static const std::vector<std::string>& GetJoystickNames();

  // Reports from the window or a test.
  static void PressKey(Key key);
  static void ReleaseKey(Key key);
  static void SetMousePosition(Vector2 position);
  static void PressMouseButton(int button);
  static void ReleaseMouseButton(int button);
  static void BeginTouch(int fingerId, Vector2 position);
  static void MoveTouch(int fingerId, Vector2 position);
  static void EndTouch(int fingerId, Vector2 position, bool canceled = false);

  static void PressJoystickButton(int button);
  static void ReleaseJoystickButton(int button);
  static void SetStick(float horizontal, float vertical);
  static void SetJoystickNames(std::vector<std::string> names);

  static void ResetForTests();
};

}  // namespace platform
