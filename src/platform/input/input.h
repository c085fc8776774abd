#pragma once

#include <cstdint>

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

  // Reports from the window or a test.
  static void PressKey(Key key);
  static void ReleaseKey(Key key);
  static void SetMousePosition(Vector2 position);
  static void PressMouseButton(int button);
  static void ReleaseMouseButton(int button);
  static void BeginTouch(int fingerId, Vector2 position);
  static void MoveTouch(int fingerId, Vector2 position);
  static void EndTouch(int fingerId, Vector2 position, bool canceled = false);

  static void ResetForTests();
};

}  // namespace platform
