/*
 * Holds a focus of its own, apart from the engine's selection, and turns controller input into
 * moves, clicks and close requests on the front modal. A modal change clears the selection, stores
 * the new container and picks a default button from the registry that ButtonDashboard keeps. If no
 * button has registered yet, the dashboard waits to be told of one; if buttons exist but none can
 * be selected, it polls. Input arrives on the bus of the controller on the same object, and
 * everything but a cancel acts on the current selection.
 */
#include "ui/dashboard/event_system_dashboard.h"

#include <fmt/format.h>

#include "core/bus/event_bus.h"
#include "core/util/debug_log.h"
#include "core/util/logger.h"
#include "navigation/core/modal.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/slot_channel.h"
#include "platform/input/event_handlers.h"
#include "platform/input/execute_events.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/event_system.h"
#include "ui/dashboard/button_dashboard.h"
#include "ui/input/dashboard_controller_base.h"
#include "ui/input/qf_event_data.h"

namespace Quenfold {

using platform::MoveDirection;
using platform::SceneObject;
namespace Exec = platform::ExecuteEvents;

namespace {

constexpr float kRetryEvery = 0.1f;

// One entry per id, holding a handle, so the list does not keep a dashboard alive.
std::vector<std::pair<std::string, platform::Handle<EventSystemDashboard>>>& InstancesByTag() {
  static std::vector<std::pair<std::string, platform::Handle<EventSystemDashboard>>> instances = [] {
    std::vector<std::pair<std::string, platform::Handle<EventSystemDashboard>>> v;
    v.reserve(2);
    return v;
  }();
  return instances;
}

void DebugLine(const std::string& tag, const std::string& line) {
#ifdef QF_DEVELOPMENT_BUILD
  DebugLog::Text(fmt::format("[{}] {}", tag, line));
#else
  // Without the development define nothing is written; the casts keep the unused parameters from
  // raising warnings.
  static_cast<void>(tag);
  static_cast<void>(line);
#endif
}

std::string NameOf(const SceneObject* object) { return object != nullptr ? object->Name() : std::string("null"); }

// Does nothing when the name lacks the suffix, so it can be called on an object that was never
// marked.
void RemoveSuffix(SceneObject* object) {
  const std::string& name = object->Name();
  const std::string suffix = EventSystemDashboard::kSelectedSuffix;
  if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
    object->SetName(name.substr(0, name.size() - suffix.size()));
  }
}

}  // namespace

EventSystemDashboard::EventSystemDashboard() = default;
EventSystemDashboard::~EventSystemDashboard() = default;

// Null until a dashboard with that id has run Start, and again once it is gone, so callers have to
// check.
EventSystemDashboard* EventSystemDashboard::Find(const std::string& id) {
  for (auto& [tag, dashboard] : InstancesByTag()) {
    if (tag == id) return dashboard.Get();
  }
  return nullptr;
}

void EventSystemDashboard::ResetForTests() { InstancesByTag().clear(); }

void EventSystemDashboard::Start() {
  QFBehaviour::Start();
  dummybaseEvent = DashboardEventData{};
  eventBus->AddListener<SlotChannel::CurrentModalChanged>(
      this, [this](SlotChannel::CurrentModalChanged& e) { AtCurrentModalChanged(e.modalVM); });
  // Without a controller the dashboard still registers and follows the modals; it just receives no
  // moves or submits.
  if (auto* controller = GetSceneObject()->GetComponent<DashboardControllerBase>()) {
    playerInputBus = &controller->DashboardBus();
    playerInputBus->AddListener<MainPlayerInputChannel::Move>(
        this, [this](MainPlayerInputChannel::Move& e) { AtMove(e.direction); });
    playerInputBus->AddListener<MainPlayerInputChannel::Swipe>(
        this, [this](MainPlayerInputChannel::Swipe& e) { AtSwipe(e.direction); });
    playerInputBus->AddListener<MainPlayerInputChannel::Submit>(
        this, [this](MainPlayerInputChannel::Submit& e) { AtSubmit(e); });
    playerInputBus->AddListener<MainPlayerInputChannel::Cancel>(this, [this](MainPlayerInputChannel::Cancel&) { AtCancel(); });
    playerInputBus->AddListener<MainPlayerInputChannel::Button>(
        this, [this](MainPlayerInputChannel::Button& e) { AtButton(e); });
  } else {
    Logger::Warn("EventSystemDashboard without a controller on its object hears no input");
  }
  auto& instances = InstancesByTag();
  for (auto& [tag, dashboard] : instances) {
    if (tag == eventSystemID) {
      // The dashboard started last takes over an id already in the list, so Find has one answer
      // for each id.
      dashboard = this;
      return;
    }
  }
  instances.emplace_back(eventSystemID, this);
}

void EventSystemDashboard::OnDestroy() {
  // Compares the handle and not the id, so a newer dashboard that took over this id keeps its
  // entry.
  std::erase_if(InstancesByTag(), [this](const auto& entry) { return entry.second.Get() == this || !entry.second; });
  QFBehaviour::OnDestroy();
}

// A missing container and a container without labels both give an empty string, so callers test
// currentContainer_ separately.
std::string EventSystemDashboard::ContainerLabel() const {
  const Modals::ModalInsertable* container = currentContainer_.Get();
  return container != nullptr && container->labels && !container->labels->empty() ? container->labels->front()
                                                                                   : std::string();
}

// Changes the selection in a fixed order: the old object hears the deselect while it is still
// current, then the new one is stored and hears the select. Null just clears the selection.
// Selecting the current object again sends no events.
void EventSystemDashboard::SetSelectedGameObject(SceneObject* selected) {
  if (m_SelectionGuard) {
    Logger::Error("Attempting to select " + NameOf(selected) + "while already selecting an object.");
    return;
  }
  m_SelectionGuard = true;
  SceneObject* old = m_CurrentSelected.Get();
  if (selected == old) {
    m_SelectionGuard = false;
    return;
  }
  DebugLine("Dashboard", "Selection: new (" + NameOf(selected) + ") old (" + NameOf(old) + ")");
  // The guard stays up: the deselect handlers must not start another change.
  if (old != nullptr) {
    dummybaseEvent.selectedObject = old;
    Exec::Execute<platform::IDeselectHandler>(old, [this](platform::IDeselectHandler& h) { h.OnDeselect(dummybaseEvent); });
    if (enableLogging) RemoveSuffix(old);
  }
  m_CurrentSelected = selected;
  dummybaseEvent.selectedObject = selected;
  if (selected != nullptr) {
    Exec::Execute<platform::ISelectHandler>(selected, [this](platform::ISelectHandler& h) { h.OnSelect(dummybaseEvent); });
  }
  m_SelectionGuard = false;
  // Marked only after the handlers have run, so they still see the plain name.
  if (enableLogging && selected != nullptr) selected->SetName(selected->Name() + kSelectedSuffix);
}

void EventSystemDashboard::DeselectCurrentObject(bool autoSelectNext) {
  if (SceneObject* current = m_CurrentSelected.Get()) {
    DebugLine("Dashboard", "DeselectCurrentObject");
    dummybaseEvent.selectedObject = current;
    Exec::Execute<platform::IDeselectHandler>(current, [this](platform::IDeselectHandler& h) { h.OnDeselect(dummybaseEvent); });
    if (enableLogging) RemoveSuffix(current);
  }
  // Cleared after the handler ran, but before a successor is looked for, because
  // SelectRandomSelectable takes a set selection as success.
  m_CurrentSelected = nullptr;
  dummybaseEvent.selectedObject = nullptr;
  if (autoSelectNext) SelectRandomSelectable();
}

// Picks the first eligible button in registration order, not a random one. With nothing found
// there are two ways on: with no button registered it waits for AtButtonRegistered, and with
// registered but unusable buttons it asks again every 0.1 s.
void EventSystemDashboard::SelectRandomSelectable() {
  if (IsPendingDestroy()) return;
  waitingForButtons_ = false;
  const bool anyRegistered = SelectFirstEligible();
  if (m_CurrentSelected.Get() != nullptr) {
    if (retry_) retry_.Kill();
    return;
  }
  // A retry already under way will look again by itself, using whichever container is current by
  // then, so a second one is not started.
  if (currentContainer_.Get() == nullptr || retry_) return;
  // Buttons register a little after their modal comes to the front. Until one has, asking again
  // would find the same empty list: the first to register brings the retry back.
  if (!anyRegistered) {
    waitingForButtons_ = true;
    return;
  }
  RetrySoon();
}

void EventSystemDashboard::RetrySoon() {
  retry_ = DelayedCall(kRetryEvery, [this] {
    // Cleared first, because SelectRandomSelectable schedules no further retry while this one is
    // set.
    retry_ = {};
    SelectRandomSelectable();
  });
}

// Called by a button that has just registered. It wakes only dashboards that wait for this very
// tag, and they select through the 0.1 s retry instead of inside the registering call. With the
// modal already in front, a button that registers 0.1 s after being enabled is thus selected at
// about 0.2 s.
void EventSystemDashboard::AtButtonRegistered(const std::string& tag) {
  for (auto& [id, handle] : InstancesByTag()) {
    EventSystemDashboard* dashboard = handle.Get();
    if (dashboard == nullptr || !dashboard->waitingForButtons_ || dashboard->IsPendingDestroy()) continue;
    if (dashboard->currentContainer_.Get() == nullptr || dashboard->ContainerLabel() != tag) continue;
    dashboard->waitingForButtons_ = false;
    if (!dashboard->retry_) dashboard->RetrySoon();
  }
}

// The result tells whether buttons are registered, not whether one was selected: a list of
// disabled buttons gives true. SelectRandomSelectable uses it to choose between polling and
// waiting.
bool EventSystemDashboard::SelectFirstEligible() {
  if (currentContainer_.Get() == nullptr) return false;
  const std::string tag = ContainerLabel();
  ButtonDashboard::ButtonList* list = ButtonDashboard::ButtonsOf(tag);
  if (list == nullptr || list->empty()) {
    // Once per front modal.
    if (!reportedEmpty_) DebugLine("Dashboard", "selectableContainers is empty " + tag);
    reportedEmpty_ = true;
    return false;
  }
  for (const auto& handle : *list) {
    ButtonDashboard* button = handle.Get();
    if (button == nullptr || button->IsPendingDestroy() || !button->IsInteractable() || !button->IsActiveAndEnabled()) {
      continue;
    }
    DebugLine("Dashboard", "Found to default select " + button->GetSceneObject()->Name());
    SetSelectedGameObject(button->GetSceneObject());
    // Leaves the loop at once, since the select handlers may have changed the list being walked.
    return true;
  }
  return true;
}

void EventSystemDashboard::AtCurrentModalChanged(Modals::ModalViewModel* view) {
  // No successor is asked for here, because currentContainer_ still names the previous modal and
  // its buttons would be chosen.
  DeselectCurrentObject(false);
  if (view == nullptr) {
    DebugLine("Dashboard", "AtCurrentModalChanged null");
    return;
  }
  SceneObject* content = view->myContentGO.Get();
  DebugLine("Dashboard", "AtCurrentModalChanged " + NameOf(content));
  Modals::ModalInsertable* container = nullptr;
  if (content != nullptr && content->ChildCount() > 0) {
    // Only the first child of the content is looked at. Without a container there, nothing is
    // selected and no retry starts.
    container = content->Children().front()->GetComponent<Modals::ModalInsertable>();
  }
  currentContainer_ = container;
  reportedEmpty_ = false;
  SelectRandomSelectable();
}

void EventSystemDashboard::AtMove(MoveDirection direction) {
  SceneObject* selected = m_CurrentSelected.Get();
  if (selected == nullptr) {
    DebugLine("EventSystemDashboard", "AtMove but no currentSelectedGameObject");
    // The first move without a selection only brings up the default button; the direction is not
    // applied to it.
    SelectRandomSelectable();
    return;
  }
  DebugLine("Dashboard", "atMove");
  auto* button = selected->GetComponent<ButtonDashboard>();
  ButtonDashboard* next = button != nullptr ? button->GetNextInDirection(direction) : nullptr;
  if (next == nullptr) {
    DebugLine("Dashboard", "moveHandler could not find anything");
    return;
  }
  const std::string label = ContainerLabel();
  // An explicitly set neighbour can belong to another modal, so its tag is checked before the
  // focus moves.
  if (next->containerTag() && *next->containerTag() == label && currentContainer_.Get() != nullptr) {
    SetSelectedGameObject(next->GetSceneObject());
    return;
  }
  Logger::Error("Dashboard error - try to select a button from a not-current modal." +
                next->containerTag().value_or("") + " vs " + label);
}

void EventSystemDashboard::AtSwipe(MoveDirection direction) {
  DebugLine("Dashboard", std::string("Sending swipe as move ") + platform::MoveDirectionName(direction));
  AtMove(direction);
  SwipeEventData data(direction);
  // The selection is read after the move, so the button moved to gets the swipe: going right from
  // A to B, B hears it.
  Exec::Execute<ISwipeHandler>(m_CurrentSelected.Get(),
                               [&data](ISwipeHandler& h) { QFExecuteEvents::swipeHandler(h, data); });
}

void EventSystemDashboard::AtSubmit(MainPlayerInputChannel::Submit& e) {
  // Reacts to the release only, so holding the button down gives a single click.
  if (e.buttonState != QFInput::ButtonState::OnRelease) return;
  SceneObject* selected = m_CurrentSelected.Get();
  if (selected == nullptr) {
    Logger::Warn("EventSystemDashboard submit but no currentSelectedGameObject");
    return;
  }
  StartRoutine(SimulateTouch(selected));
}

// Plays enter, click and, after pressedDuration, exit on the target. It takes a handle because the
// click may destroy the object, so the handle is asked again after the wait.
platform::Routine EventSystemDashboard::SimulateTouch(platform::Handle<SceneObject> target) {
  DebugLine("Dashboard", "Simulate Submit on " + NameOf(target.Get()));
  platform::PointerEventData pointer;
  pointer.pointerPress = target;
  pointer.pointerEnter = target;
  pointer.eligibleForClick = true;
  Exec::Execute<platform::IPointerEnterHandler>(target.Get(),
                                                [&pointer](platform::IPointerEnterHandler& h) { h.OnPointerEnter(pointer); });
  Exec::Execute<platform::IPointerClickHandler>(target.Get(),
                                                [&pointer](platform::IPointerClickHandler& h) { h.OnPointerClick(pointer); });
  co_await platform::Seconds(pressedDuration);
  Exec::Execute<platform::IPointerExitHandler>(target.Get(),
                                               [&pointer](platform::IPointerExitHandler& h) { h.OnPointerExit(pointer); });
}

// Only publishes a close request on the modal's own bus; closing is up to its listeners. If any
// link from container to modal is missing, the cancel is ignored.
void EventSystemDashboard::AtCancel() {
  Modals::ModalInsertable* container = currentContainer_.Get();
  if (container == nullptr) return;
  Modals::ModalViewModel* view = container->modalView();
  Modals::Modal* modal = view != nullptr ? view->GetModel() : nullptr;
  if (modal == nullptr) return;
  modal->myBus().Publish(Events::ModalChannel::AtModalTouchClose(false));
}

// Passes on every button state, unlike AtSubmit, so the handler has to tell press from release
// itself.
void EventSystemDashboard::AtButton(MainPlayerInputChannel::Button& e) {
  ButtonEventData data(e.buttonState, e.actionName);
  Exec::Execute<IButtonHandler>(m_CurrentSelected.Get(),
                                [&data](IButtonHandler& h) { QFExecuteEvents::buttonHandler(h, data); });
}

}  // namespace Quenfold
