/*
 * Turns raw pointer reports into handler calls, keeping one slot of state per pointer id. Each
 * report refreshes position, delta and the object hit through Update, then sends exit and enter; a
 * press records its press and drag targets, which later moves and the release act on. PointerUp,
 * PointerCancel and a repeated press all end in Release, which clears the gesture. Handlers may
 * destroy objects, so targets are kept in handles and read again between calls.
 */
#include "platform/ui/event_system.h"

#include <vector>

#include "platform/input/event_handlers.h"
#include "platform/input/execute_events.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_system.h"

namespace platform {
namespace {

// Live event systems, oldest first: any of them may go first. Never destroyed, so one held by a
// static object may still go after it.
std::vector<EventSystem*>& Live() {
  static auto* live = new std::vector<EventSystem*>();
  return *live;
}

constexpr float kDoubleClickSeconds = 0.3f;

// Without an engine the time stands at 0, so repeated presses on one object then count as quick
// ones.
float RealTime() {
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? engine->GetTime().RealtimeSinceStartup() : 0.0f;
}

}  // namespace

EventSystem::EventSystem() { Live().push_back(this); }

EventSystem::~EventSystem() { std::erase(Live(), this); }

// When the newest system is destroyed, the one made before it becomes current again.
EventSystem* EventSystem::Current() { return Live().empty() ? nullptr : Live().back(); }

EventSystem::Pointer* EventSystem::Find(int pointerId) {
  for (auto& p : pointers_) {
    if (p.used && p.data.pointerId == pointerId) return &p;
  }
  return nullptr;
}

const EventSystem::Pointer* EventSystem::Find(int pointerId) const {
  for (const auto& p : pointers_) {
    if (p.used && p.data.pointerId == pointerId) return &p;
  }
  return nullptr;
}

EventSystem::Pointer* EventSystem::FindOrAdd(int pointerId) {
  if (Pointer* p = Find(pointerId)) return p;
  for (auto& p : pointers_) {
    if (p.used) continue;
    // A reused slot starts from fresh state, so nothing of its former pointer carries over.
    p = Pointer{};
    p.used = true;
    p.data.pointerId = pointerId;
    return &p;
  }
  return nullptr;  // more fingers than slots: the extra one is ignored
}

// A released finger gives null, since its slot is given back; the mouse keeps its slot.
const PointerEventData* EventSystem::GetPointer(int pointerId) const {
  const Pointer* p = Find(pointerId);
  return p != nullptr ? &p->data : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const Pointer* p = Find(pointerId);
  return p != nullptr && p->data.pointerCurrentRaycast.Get() != nullptr;
}

void EventSystem::Update(PointerEventData& data, Vector2 position) {
  // Must come before the position is overwritten, as it is the step from the last report.
  data.delta = {position.x - data.position.x, position.y - data.position.y};
  data.position = position;
  data.used = false;
  data.pointerCurrentRaycast = UiSystem::Raycast(position);
}

namespace {

// Calls the handlers of `from` and its ancestors up to (not including) `until`. Handlers may
// destroy objects of the chain: the walk stops at the first one gone.
template <class Handler, class Call>
void ExecuteUpTo(SceneObject* from, const Handle<SceneObject>& until, Call&& call) {
  // A null `from` calls nothing; an empty `until` lets the walk run up to the root.
  Handle<SceneObject> at = from;
  while (SceneObject* o = at.Get()) {
    if (o == until.Get()) return;
    // Taken before the handlers run, because `o` may be gone afterwards.
    Handle<SceneObject> parent = o->Parent();
    ExecuteEvents::Execute<Handler>(o, call);
    at = parent;
  }
}

}  // namespace

// Moving between two cards of one hand sends exit to the first card's branch and enter to the
// second's; the hand hears neither. With `now` null there is no common object, so the whole chain
// hears exit.
void EventSystem::EnterExit(PointerEventData& data, SceneObject* now) {
  SceneObject* before = data.pointerEnter.Get();
  if (before == now) return;
  // Held by handle because an exit handler may destroy the object about to be entered.
  const Handle<SceneObject> next = now;
  // Objects above both keep the pointer; only the branches below them hear exit and enter.
  Handle<SceneObject> common;
  for (SceneObject* o = before; o != nullptr && now != nullptr; o = o->Parent()) {
    if (now->IsChildOf(o)) {
      common = o;
      break;
    }
  }
  ExecuteUpTo<IPointerExitHandler>(before, common, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  data.pointerEnter = next;
  ExecuteUpTo<IPointerEnterHandler>(next.Get(), common, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::PointerDown(int pointerId, Vector2 position, InputButton button) {
  if (button != InputButton::Left) return;
  Pointer* p = FindOrAdd(pointerId);
  if (p == nullptr) return;
  if (p->pressed) {
    // A second press without a release: end the first.
    Release(*p, false);
    // Release gave a finger's slot back; the new press goes on in the same one.
    p->used = true;
  }
  PointerEventData& data = p->data;
  data.position = position;
  Update(data, position);
  data.delta = {0.0f, 0.0f};
  data.button = button;
  data.pressPosition = position;
  data.eligibleForClick = true;
  data.dragging = false;
  data.useDragThreshold = true;
  // Enter goes out before pointer-down, so a finger that never hovered still enters first.
  EnterExit(data, data.pointerCurrentRaycast.Get());

  // Every handler may destroy objects: what was hit is read again from its handle after each.
  SceneObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      data.pointerCurrentRaycast.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  SceneObject* hit = data.pointerCurrentRaycast.Get();
  // An object that handles only clicks must still be remembered as pressed, or its release could
  // not click.
  if (press == nullptr) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  const float now = RealTime();
  // Measured from the previous press, not the first: presses on one object at 1.0, 1.2 and 1.4
  // seconds count 1, 2, 3, and one at 1.8 starts again at 1.
  if (press != nullptr && press == data.lastPress.Get() && now - data.clickTime < kDoubleClickSeconds) {
    ++data.clickCount;
  } else {
    data.clickCount = 1;
  }
  data.clickTime = now;
  data.pointerPress = press;
  data.rawPointerPress = hit;
  data.lastPress = press;
  // Chosen once at the press; later moves keep dragging this object even when the pointer leaves
  // it.
  SceneObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
  data.pointerDrag = drag;
  if (drag != nullptr) {
    // Runs after useDragThreshold is set, so a handler that clears it makes the first move begin
    // the drag.
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
  }
  p->pressed = true;
}

void EventSystem::PointerMove(int pointerId, Vector2 position) {
  // Adds a slot if needed, so hovering is tracked without a press.
  Pointer* p = FindOrAdd(pointerId);
  if (p == nullptr) return;
  PointerEventData& data = p->data;
  Update(data, position);
  EnterExit(data, data.pointerCurrentRaycast.Get());
  if (!p->pressed) return;
  SceneObject* drag = data.pointerDrag.Get();
  if (drag == nullptr) return;
  if (!data.dragging) {
    const float dx = position.x - data.pressPosition.x;
    const float dy = position.y - data.pressPosition.y;
    // Squared distance from the press point, not from the last move: at threshold 10, a move of
    // (6, 7) gives 85 and waits, while (6, 8) gives 100 and begins.
    if (data.useDragThreshold && dx * dx + dy * dy < dragThreshold_ * dragThreshold_) return;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    data.dragging = true;
  }
  // A drag taken by another object than the press cancels the press: no click at the release.
  SceneObject* press = data.pointerPress.Get();
  if (press != data.pointerDrag.Get()) {
    if (press != nullptr) {
      ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
    data.eligibleForClick = false;
    // Once this is empty, later moves find no press and do not send pointer-up again.
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
  }
  // Read again, since the begin-drag or pointer-up handlers may have destroyed the object.
  if (SceneObject* d = data.pointerDrag.Get()) {
    ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data); });
  }
}

// With `allowClick` false both click and drop are left out, but pointer-up and end-drag still go
// out, so handlers can undo what they began.
void EventSystem::Release(Pointer& pointer, bool allowClick) {
  PointerEventData& data = pointer.data;
  SceneObject* press = data.pointerPress.Get();
  if (press != nullptr) {
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    press = data.pointerPress.Get();
  }
  SceneObject* clickTarget =
      ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.Get());
  // An object that took pointer-down but handles no click never equals the click target, so it
  // gets none.
  if (allowClick && press != nullptr && press == clickTarget && data.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  SceneObject* drag = data.pointerDrag.Get();
  if (allowClick && data.dragging && drag != nullptr) {
    if (SceneObject* target = DropTarget(data.position, drag)) {
      ExecuteEvents::Execute<IDropHandler>(target, [&](IDropHandler& h) { h.OnDrop(data); });
    }
  }
  // A drop handler may have destroyed the dragged object.
  drag = data.pointerDrag.Get();
  if (data.dragging && drag != nullptr) {
    ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
  data.eligibleForClick = false;
  data.dragging = false;
  data.pointerPress.Reset();
  data.rawPointerPress.Reset();
  data.pointerDrag.Reset();
  pointer.pressed = false;
  if (data.pointerId != PointerEventData::kMousePointerId) {
    // A finger that leaves the screen leaves every object, and its slot.
    EnterExit(data, nullptr);
    pointer.used = false;
  } else {
    // The mouse goes on hovering after a release, and its slot keeps lastPress and clickTime for
    // the next press.
    EnterExit(data, data.pointerCurrentRaycast.Get());
  }
}

// Goes through the hits in order and passes over those with no drop handler above them, so a plain
// graphic on top does not block the drop zone beneath.
SceneObject* EventSystem::DropTarget(Vector2 position, const SceneObject* dragged) {
  UiSystem::RaycastAll(position, hits_);
  for (SceneObject* hit : hits_) {
    if (hit->IsChildOf(dragged)) continue;  // the dragged card under the pointer does not take it
    SceneObject* target = ExecuteEvents::GetEventHandler<IDropHandler>(hit);
    if (target != nullptr && !target->IsChildOf(dragged)) return target;
  }
  return nullptr;
}

void EventSystem::PointerUp(int pointerId, Vector2 position) {
  Pointer* p = Find(pointerId);
  // A release without a press is ignored, as after a cancel.
  if (p == nullptr || !p->pressed) return;
  // Casts again at the release point, since the click and the drop are judged there.
  Update(p->data, position);
  Release(*p, true);
}

void EventSystem::PointerCancel(int pointerId) {
  Pointer* p = Find(pointerId);
  if (p == nullptr || !p->pressed) return;
  Release(*p, false);
}

void EventSystem::CancelAll() {
  for (auto& p : pointers_) {
    if (p.used && p.pressed) Release(p, false);
  }
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
  // A handler that changes the selection during a change is ignored, which keeps deselect and
  // select from nesting.
  if (selecting_ || object == selected_.Get()) return;
  selecting_ = true;
  BaseEventData data;
  const Handle<SceneObject> next = object;  // a deselect handler may destroy it
  if (SceneObject* old = selected_.Get()) {
    ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
  }
  // Set between the two calls: deselect handlers still see the old selection, select handlers the
  // new one. A null object just clears it.
  selected_ = next;
  if (SceneObject* now = next.Get()) {
    ExecuteEvents::Execute<ISelectHandler>(now, [&](ISelectHandler& h) { h.OnSelect(data); });
  }
  selecting_ = false;
}

}  // namespace platform
