#pragma once

#include <array>
#include <vector>

#include "platform/input/pointer_event_data.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"

namespace platform {

class SceneObject;

// Routes pointers to the objects under them, top-most first by hit test (see UiSystem::Raycast):
// a press goes to the nearest object up the hierarchy that handles pointer-down (else click);
// moving more than the drag threshold from the press begins a drag on the nearest drag handler,
// then every movement is a drag with its delta; a release sends pointer-up, a click when it ends
// over the object that took the press (and no other object took a drag), then, after a drag, a
// drop on the top-most object under the pointer outside the dragged one whose hierarchy handles
// drops, and the end of the drag.
// Enter and exit follow the pointer. The mouse is pointer -1, fingers keep their ids.
//
// The window reports pointers as they come; tests call the same operations. The most recently
// made live event system is Current().
class EventSystem {
 public:
  static constexpr int kMaxPointers = 11;
  static constexpr float kDefaultDragThreshold = 10.0f;

  EventSystem();
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  static EventSystem* Current();

  float PixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(float pixels) { dragThreshold_ = pixels < 0.0f ? 0.0f : pixels; }

  void PointerDown(int pointerId, Vector2 position, InputButton button = InputButton::Left);
  void PointerMove(int pointerId, Vector2 position);
  void PointerUp(int pointerId, Vector2 position);
  // A pointer lost without a release (a touch the system took away): the drag ends, no click.
  void PointerCancel(int pointerId);
  // Cancels every pressed pointer.
  void CancelAll();

  // The state of a pointer seen so far, or null.
  const PointerEventData* GetPointer(int pointerId) const;
  bool IsPointerOverGameObject(int pointerId = PointerEventData::kMousePointerId) const;

  SceneObject* CurrentSelectedGameObject() const { return selected_.Get(); }
  // Sends deselect to the old selection and select to the new one.
  void SetSelectedGameObject(SceneObject* object);

 private:
  struct Pointer {
    bool used = false;
    bool pressed = false;
    PointerEventData data;
  };
  Pointer* Find(int pointerId);
  const Pointer* Find(int pointerId) const;
  Pointer* FindOrAdd(int pointerId);
  void Update(PointerEventData& data, Vector2 position);
  void EnterExit(PointerEventData& data, SceneObject* now);
  void Release(Pointer& pointer, bool allowClick);
  // The object that takes the drop of `dragged` at `position`; null when none.
  SceneObject* DropTarget(Vector2 position, const SceneObject* dragged);

  std::array<Pointer, kMaxPointers> pointers_{};
  float dragThreshold_ = kDefaultDragThreshold;
  Handle<SceneObject> selected_;
  bool selecting_ = false;
  std::vector<SceneObject*> hits_;  // reused from drop to drop
};

}  // namespace platform
