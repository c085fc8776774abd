/*
 * Turns pointer events over a floor into either a click passed on to an object below or a question
 * about which slot should answer. OnPointerDown stores the time and the event data, Update
 * measures the hold and starts the long press, and OnPointerClick then swallows the release or
 * forwards the tap. The three touch flags carry the state between these calls.
 */
#include "orlun_view/floors/orlun_debug_floor_click_handler.h"

#include <algorithm>

#include "orlun_view/floors/orlun_debug_collection_selector.h"
#include "orlun_view/floors/orlun_item.h"
#include "orlun_view/floors/orlun_item_container.h"
#include "platform/base/liveness.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/ui_system.h"

namespace Quenfold {

namespace {

double Now() { return platform::Engine::Current().GetTime().RealtimeSinceStartupPrecise(); }

// Every click handler of the object but `except` takes the click.
void Click(platform::SceneObject* object, platform::PointerEventData& eventData, const void* except) {
  std::vector<platform::IPointerClickHandler*> handlers;
  for (const auto& component : object->Components()) {
    if (!component->Enabled()) continue;
    if (auto* handler = dynamic_cast<platform::IPointerClickHandler*>(component.get()); handler != nullptr && handler != except) {
      handlers.push_back(handler);
    }
  }
  for (platform::IPointerClickHandler* handler : handlers) handler->OnPointerClick(eventData);
}

OrlunItem* EnabledItem(platform::SceneObject* object) {
  auto* item = object->GetComponent<OrlunItem>();
  return item != nullptr && item->Enabled() ? item : nullptr;
}

}  // namespace

std::vector<platform::SceneObject*> OrlunDebugFloorClickHandler::Hits(const platform::PointerEventData& eventData) const {
  std::vector<platform::SceneObject*> hits;
  platform::UiSystem::RaycastAll(eventData.position, hits);
  std::erase(hits, GetSceneObject());
  return hits;
}

void OrlunDebugFloorClickHandler::OnPointerDown(platform::PointerEventData& eventData) {
  if (touchStarted) return;
  touchStarted = true;
  touchStartedTime = Now();
  lastPointerData = eventData;
}

void OrlunDebugFloorClickHandler::OnPointerUp(platform::PointerEventData&) {
  if (platform::Application::IsDebugBuild()) touchStarted = false;
}

void OrlunDebugFloorClickHandler::Update() {
  // longPressFired limits a held press to one popup. With the default 1.5 seconds, a press begun
  // at 10.0 does nothing at 11.4 and fires in the first frame from 11.5 on.
  if (!touchStarted || longPressFired) return;
  if (Now() - touchStartedTime < longPressMinimumDuration) return;
  longPress = true;
  longPressFired = true;
  RunLongPress();
}

void OrlunDebugFloorClickHandler::OnPointerClick(platform::PointerEventData& eventData) {
  if (longPress) {
    // The release that ends a long press is no tap.
    longPress = false;
    longPressFired = false;
    return;
  }
  longPressFired = false;
  const std::vector<platform::SceneObject*> hits = Hits(eventData);
  if (hits.empty()) return;
  // An item switched off by an earlier slot choice is passed over here, so the tap reaches the
  // chosen item even when it lies further down.
  for (platform::SceneObject* hit : hits) {
    if (hit->ActiveInHierarchy() && EnabledItem(hit) != nullptr) {
      Click(hit, eventData, nullptr);
      return;
    }
  }
  // Click compares interface pointers with a void pointer. With several base classes the interface
  // part can have another address than this, so the cast is needed for the comparison to hold.
  Click(hits.front(), eventData, static_cast<platform::IPointerClickHandler*>(this));
}

void OrlunDebugFloorClickHandler::RunLongPress() {
  const std::vector<platform::SceneObject*> hits = Hits(lastPointerData);
  if (hits.size() < 2) return;
  struct Choice {
    OrlunItem* item;
    platform::LivenessToken alive;
    Container kind;
  };
  std::vector<Choice> items;
  std::vector<Container> options;
  for (platform::SceneObject* hit : hits) {
    // Disabled items count here, unlike in OnPointerClick, so a slot switched off by an earlier
    // choice can be picked again.
    auto* item = hit->ActiveInHierarchy() ? hit->GetComponent<OrlunItem>() : nullptr;
    auto* container = item != nullptr ? hit->GetComponentInParent<OrlunItemContainer>() : nullptr;
    if (container == nullptr) continue;
    items.push_back({item, hit->Liveness(), container->slotKind});
    options.push_back(container->slotKind);
  }
  OrlunDebugCollectionSelector* panel = selector;
  if (panel == nullptr) panel = platform::Engine::Current().Root().GetComponentInChildren<OrlunDebugCollectionSelector>();
  if (panel == nullptr || options.empty()) return;
  panel->ShowSlotSelectionPopup(options, [items](Container chosen) {
    for (const Choice& c : items) {
      // The answer comes later, when some items may be gone, so the token is checked before the
      // bare pointer is used.
      if (platform::IsAlive(c.alive)) c.item->SetEnabled(c.kind == chosen);
    }
  });
}

}  // namespace Quenfold
