/*
 * Keeps a shared registry of buttons grouped by modal label and uses it to move the focus between
 * them. Enabling a button starts a routine that retries until the button is registered; disabling
 * it takes it out again and hands a held focus on. A direction is answered either by the
 * explicitly set neighbour or by a geometric search through the buttons under the same tag.
 * Selection itself lives in EventSystemDashboard, which is looked up by eventSystemID on each use
 * and may be absent.
 */
#include "ui/dashboard/button_dashboard.h"

#include <algorithm>
#include <cmath>

#include "core/util/logger.h"
#include "navigation/core/modal_insertable.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"
#include "ui/dashboard/event_system_dashboard.h"

namespace Quenfold {

using platform::MoveDirection;
using platform::Selectable;
using platform::Vector2;
using Mode = platform::Selectable::Navigation::Mode;

namespace {

constexpr float kFirstSearch = 0.1f;
constexpr float kSearchEvery = 0.2f;

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

// Rotates counter-clockwise: {1, 0} turned by 90 degrees becomes {0, 1}.
Vector2 Turned(Vector2 v, float degrees) {
  if (degrees == 0.0f) return v;
  const float r = degrees * 3.14159265358979f / 180.0f;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vector2 World(const platform::Transform& t, Vector2 local) {
  const platform::Vector3 p = t.TransformPoint({local.x, local.y, 0.0f});
  return {p.x, p.y};
}

}  // namespace

ButtonDashboard::ButtonDashboard() = default;
ButtonDashboard::~ButtonDashboard() = default;

ButtonDashboard::Containers& ButtonDashboard::selectableContainers() {
  static Containers containers = [] {
    Containers c;
    c.reserve(10);
    return c;
  }();
  return containers;
}

// The pointer leads into the registry's own vector, so use it at once and do not keep it: adding a
// container can move the lists, and ResetForTests destroys them.
ButtonDashboard::ButtonList* ButtonDashboard::ButtonsOf(const std::string& tag) {
  for (auto& [t, list] : selectableContainers()) {
    if (t == tag) return &list;
  }
  return nullptr;
}

void ButtonDashboard::ResetForTests() { selectableContainers().clear(); }

void ButtonDashboard::OnEnable() {
  Button::OnEnable();
  lastState = SelectionState::Normal;
  search_ = StartRoutine(FindContainer());
}

// The routine ends with the first success, so one enabling adds the button to a list once.
// OnDisable stops it if it is still searching.
platform::Routine ButtonDashboard::FindContainer() {
  co_await platform::Seconds(kFirstSearch);
  while (!TryRegister()) co_await platform::Seconds(kSearchEvery);
}

bool ButtonDashboard::TryRegister() {
  auto* container = GetSceneObject()->GetComponentInParent<Modals::ModalInsertable>();
  if (container == nullptr || !container->labels || container->labels->empty()) return false;
  // Kept as a copy, so OnDisable finds the right list without asking the modal again.
  containerTag_ = container->labels->front();
  ButtonList* list = ButtonsOf(*containerTag_);
  if (list == nullptr) {
    selectableContainers().emplace_back(*containerTag_, ButtonList{});
    list = &selectableContainers().back().second;
    list->reserve(10);
  }
  list->push_back(this);
  // Told only after the button is in the list, so that a dashboard waiting for this tag finds it
  // when it looks.
  EventSystemDashboard::AtButtonRegistered(*containerTag_);
  return true;
}

void ButtonDashboard::OnDisable() {
  Button::OnDisable();
  if (containerTag_) {
    // The button has to leave the list before the dashboard is asked to select another, or it
    // could be offered as its own successor. Handles whose button is gone are dropped on the way.
    if (ButtonList* list = ButtonsOf(*containerTag_)) {
      std::erase_if(*list, [this](const platform::Handle<ButtonDashboard>& b) { return b.Get() == this || !b; });
    }
  }
  if (EventSystemDashboard* dashboard = EventSystemDashboard::Find(eventSystemID);
      dashboard != nullptr && dashboard->currentSelectedGameObject() == GetSceneObject()) {
    dashboard->DeselectCurrentObject(true);
  }
  if (search_ != 0) StopRoutine(search_);
  search_ = 0;
}

void ButtonDashboard::DoStateTransition(SelectionState state, bool instant) {
  Button::DoStateTransition(state, instant);
  // Raised before lastState is updated, so listeners can still read the state the button came
  // from.
  if (state == SelectionState::Disabled) OnDisableEvent.Invoke();
  lastState = state;
}

ButtonDashboard* ButtonDashboard::GetNextInDirection(MoveDirection direction) {
  Selectable* next = nullptr;
  switch (direction) {
    case MoveDirection::Left: next = FindSelectableOnLeft(); break;
    case MoveDirection::Up: next = FindSelectableOnUp(); break;
    case MoveDirection::Right: next = FindSelectableOnRight(); break;
    case MoveDirection::Down: next = FindSelectableOnDown(); break;
    case MoveDirection::None: break;
  }
  // An explicit neighbour may be some other kind of selectable; the cast turns that into null, as
  // it does for no neighbour.
  return dynamic_cast<ButtonDashboard*>(next);
}

bool ButtonDashboard::IsSelectedInDashboard() const {
  const EventSystemDashboard* dashboard = EventSystemDashboard::Find(eventSystemID);
  return dashboard != nullptr && dashboard->currentSelectedGameObject() == GetSceneObject();
}

// Explicit mode returns the set neighbour as it is, without the checks of the search. Horizontal
// mode searches left and right only, Vertical up and down only, and Automatic all four ways.
Selectable* ButtonDashboard::FindSelectableOnLeft() {
  const Navigation& nav = GetNavigation();
  if (nav.mode == Mode::Explicit) return nav.selectOnLeft.Get();
  if (nav.mode != Mode::Horizontal && nav.mode != Mode::Automatic) return nullptr;
  return FindInDirection({-1.0f, 0.0f});
}

Selectable* ButtonDashboard::FindSelectableOnRight() {
  const Navigation& nav = GetNavigation();
  if (nav.mode == Mode::Explicit) return nav.selectOnRight.Get();
  if (nav.mode != Mode::Horizontal && nav.mode != Mode::Automatic) return nullptr;
  return FindInDirection({1.0f, 0.0f});
}

Selectable* ButtonDashboard::FindSelectableOnUp() {
  const Navigation& nav = GetNavigation();
  if (nav.mode == Mode::Explicit) return nav.selectOnUp.Get();
  if (nav.mode != Mode::Vertical && nav.mode != Mode::Automatic) return nullptr;
  return FindInDirection({0.0f, 1.0f});
}

Selectable* ButtonDashboard::FindSelectableOnDown() {
  const Navigation& nav = GetNavigation();
  if (nav.mode == Mode::Explicit) return nav.selectOnDown.Get();
  if (nav.mode != Mode::Vertical && nav.mode != Mode::Automatic) return nullptr;
  return FindInDirection({0.0f, -1.0f});
}

// Gives the point where the direction meets the edge of the rectangle, in world space. For a 100
// by 40 rectangle centred on its origin, {1, 0} gives the local point (50, 0). The direction must
// not be zero, since its larger component is the divisor.
Vector2 ButtonDashboard::StartPoint(Vector2 localDirection) const {
  const platform::Transform& t = GetTransform();
  const auto* rect = GetSceneObject()->GetComponent<platform::RectTransform>();
  if (rect == nullptr) return World(t, {});
  const float scale = std::max(std::fabs(localDirection.x), std::fabs(localDirection.y));
  const Vector2 d{localDirection.x / scale, localDirection.y / scale};
  const platform::Rect r = rect->GetRect();
  const Vector2 c = r.Center();
  return World(t, {c.x + r.width * 0.5f * d.x, c.y + r.height * 0.5f * d.y});
}

Vector2 ButtonDashboard::CenterPoint() const {
  const auto* rect = GetSceneObject()->GetComponent<platform::RectTransform>();
  return World(GetTransform(), rect != nullptr ? rect->GetRect().Center() : Vector2{});
}

Selectable* ButtonDashboard::FindInDirection(Vector2 local) {
  // Only the direction is turned by hand. StartPoint takes the unturned one, because its result
  // goes through the object's transform.
  const Vector2 direction = Turned(local, GetTransform().RotationZ());
  const Vector2 start = StartPoint(local);
  if (!containerTag_) return nullptr;
  ButtonList* list = ButtonsOf(*containerTag_);
  if (list == nullptr) return nullptr;
  ButtonDashboard* best = nullptr;
  float bestScore = 0.0f;
  for (const auto& handle : *list) {
    ButtonDashboard* other = handle.Get();
    if (other == nullptr || other == this || !other->IsInteractable() ||
        other->GetNavigation().mode == Mode::None) {
      continue;
    }
    const Vector2 p = other->CenterPoint();
    const Vector2 v{p.x - start.x, p.y - start.y};
    const float dot = Dot(direction, v);
    // Drops buttons behind or exactly beside the start. It also drops one whose centre is the
    // start point, which would make the score below divide by zero.
    if (dot <= 0.0f) continue;
    // A mismatch is only logged and the button still competes; AtMove refuses it later if its tag
    // is not the front modal's.
    if (other->containerTag() != containerTag_) {
      Logger::Error("Found a ButtonDashboard with tag " + other->containerTag().value_or("") +
                    " but is in selectableContainers[" + *containerTag_ + "]");
    }
    // Equals the cosine of the angle divided by the distance, so near and straight ahead wins.
    // Facing {1, 0}, an offset of (10, 0) scores 10/100 = 0.1 and (20, 0) scores 0.05. An offset
    // of (5, 5) scores 5/50 = 0.1 as well, and on such a tie the button registered first stays.
    const float score = dot / Dot(v, v);
    if (best == nullptr || score > bestScore) {
      best = other;
      bestScore = score;
    }
  }
  return best;
}

// Does not raise OnSelectEvent itself; that happens in OnSelect, once the dashboard has changed
// its selection.
void ButtonDashboard::Select() {
  EventSystemDashboard* dashboard = EventSystemDashboard::Find(eventSystemID);
  if (dashboard == nullptr || dashboard->alreadySelecting()) return;
  dashboard->SetSelectedGameObject(GetSceneObject());
}

void ButtonDashboard::OnSelect(platform::BaseEventData& eventData) {
  Button::OnSelect(eventData);
  OnSelectEvent.Invoke();
}

void ButtonDashboard::OnDeselect(platform::BaseEventData& eventData) {
  Button::OnDeselect(eventData);
  OnDeselectEvent.Invoke();
}

}  // namespace Quenfold
