/*
 * Connects user input with the debug menu: a finished drag flips the menu object, and switching an
 * object with the refresher on or off is announced on the bus, where the panel takes the first as
 * a reason to redraw. Presses, releases and clicks on the overlay are handed to the objects
 * beneath it, and a controller binding writes to the log.
 */
#include "debug/menu/debug_menu_openers.h"

#include <vector>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/util/debug_log.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/input/execute_events.h"
#include "platform/input/pointer_event_data.h"
#include "platform/ui/ui_system.h"
#include "ui/dashboard/event_system_dashboard.h"
#include "ui/main_player_input_channel.h"

namespace Quenfold::Debug {

void DebugMenuRefresher::OnEnable() { EventBus::Instance().Publish(DebugChannel::EnabledMenu()); }

void DebugMenuRefresher::OnDisable() { EventBus::Instance().Publish(DebugChannel::DisabledMenu()); }

void DebugMenuTouchInput::Start() {
  QFBehaviour::Start();
  platform::SceneObject* object = GetSceneObject();
  // With fewer than three children the handle stays empty, and toggleMenu then changes only its
  // flag.
  debugMenu = object->Children().size() > 2 ? object->Child(2) : nullptr;
}

void DebugMenuTouchInput::toggleMenu() {
  // The new state comes from isShown, not from the object, so the first toggle switches the menu
  // on even if it is already active.
  if (platform::SceneObject* menu = debugMenu.Get()) menu->SetActive(!isShown);
  isShown = !isShown;
}

void DebugMenuTouchInput::OnBeginDrag(platform::PointerEventData& eventData) {
  if (!platform::Application::IsDebugBuild()) return;
  _startPosition = eventData.position;
}

// Nothing follows the pointer on the way; the toggle waits for OnEndDrag.
void DebugMenuTouchInput::OnDrag(platform::PointerEventData&) {}

void DebugMenuTouchInput::OnEndDrag(platform::PointerEventData&) {
  if (!platform::Application::IsDebugBuild()) return;
  toggleMenu();
}

// Everything below this object's parent counts as overlay and is passed over. Without a parent the
// first hit is returned, whatever it is.
platform::SceneObject* DebugOverlayPassThrough::Below(platform::Vector2 point) const {
  platform::SceneObject* overlay = GetSceneObject()->Parent();
  std::vector<platform::SceneObject*> hits;
  platform::UiSystem::RaycastAll(point, hits);
  for (platform::SceneObject* hit : hits) {
    if (overlay == nullptr || !hit->IsChildOf(overlay)) return hit;
  }
  return nullptr;
}

void DebugOverlayPassThrough::OnPointerDown(platform::PointerEventData& eventData) {
  // Stored even when null, so a press on empty ground also forgets the target of the press before.
  pressed_ = Below(eventData.position);
  if (platform::SceneObject* target = pressed_.Get()) {
    platform::ExecuteEvents::ExecuteHierarchy<platform::IPointerDownHandler>(
        target, [&eventData](platform::IPointerDownHandler& handler) { handler.OnPointerDown(eventData); });
  }
}

void DebugOverlayPassThrough::OnPointerUp(platform::PointerEventData& eventData) {
  // The release goes to the object that got the press, even if the pointer has since moved off it,
  // so that a press is matched by its release.
  if (platform::SceneObject* target = pressed_.Get()) {
    platform::ExecuteEvents::ExecuteHierarchy<platform::IPointerUpHandler>(
        target, [&eventData](platform::IPointerUpHandler& handler) { handler.OnPointerUp(eventData); });
  }
}

void DebugOverlayPassThrough::OnPointerClick(platform::PointerEventData& eventData) {
  platform::SceneObject* target = Below(eventData.position);
  // A click needs the same object at both ends: pressed on one and released over another, it
  // reaches neither.
  if (target == nullptr || target != pressed_.Get()) return;
  platform::ExecuteEvents::ExecuteHierarchy<platform::IPointerClickHandler>(
      target, [&eventData](platform::IPointerClickHandler& handler) { handler.OnPointerClick(eventData); });
}

void DebugMenuKeyInput::Start() {
  QFBehaviour::Start();
  StartRoutine(AfterOneFrame());
}

platform::Routine DebugMenuKeyInput::AfterOneFrame() {
  co_await platform::NextFrame();
  // Looked up once, a frame after Start. If the dashboard or its bus is missing then, no listener
  // is added and there is no second try.
  EventSystemDashboard* dashboard = EventSystemDashboard::Find(dashboardId);
  inputBus = dashboard != nullptr ? dashboard->GetInputBus() : nullptr;
  if (inputBus == nullptr) co_return;
  inputBus->AddListener<MainPlayerInputChannel::Button>(this, [this](MainPlayerInputChannel::Button& e) {
    if ((e.actionName == "ToggleDebug" && e.buttonState == QFInput::ButtonState::OnRelease) ||
        (e.actionName == "PlayPause" && e.buttonState == QFInput::ButtonState::OnLongClick)) {
      ToggleDebug();
    }
  });
  inputBus->AddListener<MainPlayerInputChannel::Cancel>(this, [](MainPlayerInputChannel::Cancel&) {});
}

void DebugMenuKeyInput::ToggleDebug() { DebugLog::Write("DebugMenuKeyInput", {"Toggle debug"}); }

void DebugMenuKeyInput::OnDestroy() {
  // The bus is null when the dashboard was not found or the routine has not got that far.
  if (inputBus != nullptr) inputBus->RemoveAllListeners(this);
  inputBus = nullptr;
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold::Debug
