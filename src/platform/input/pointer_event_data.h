#pragma once

#include <cstdint>

#include "platform/maths/vector.h"
#include "platform/scene/handle.h"

namespace platform {

class SceneObject;

// Data handed to every event handler. Handlers may mark it used; nothing in the event system
// depends on that.
struct BaseEventData {
  virtual ~BaseEventData() = default;
  bool used = false;
  void Use() { used = true; }
};

enum class InputButton : std::uint8_t { Left, Right, Middle };

// One pointer (the mouse or a finger) as the event system sees it. Positions are screen points
// (pixels, origin bottom-left, y upwards). The objects are those that received the press, the
// drag and the hover; they read as null once destroyed.
struct PointerEventData : BaseEventData {
  static constexpr int kMousePointerId = -1;

  int pointerId = kMousePointerId;
  InputButton button = InputButton::Left;
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;  // movement since the previous event of this pointer
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0.0f;  // real time of the last click

  Handle<SceneObject> pointerCurrentRaycast;  // what the pointer is over now
  Handle<SceneObject> pointerEnter;           // the object that got the last pointer-enter
  Handle<SceneObject> pointerPress;           // the object handling the press (down or click)
  Handle<SceneObject> rawPointerPress;        // what was hit at the press
  Handle<SceneObject> pointerDrag;            // the object handling the drag
  Handle<SceneObject> lastPress;

  bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

}  // namespace platform
