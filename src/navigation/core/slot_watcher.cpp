/*
 * Reacts to each AfterAttach by looking for a slot in the new view that fits the configured
 * insertable, then publishes AttachPrefab for it. The actual placing is left to whoever handles
 * that event, and the template is resolved once and kept in a handle.
 */
#include "navigation/core/slot_watcher.h"

#include "core/bus/event_bus.h"
#include "navigation/core/insertable.h"
#include "navigation/core/resource_loader.h"
#include "platform/scene/scene_object.h"

namespace Quenfold::RAVazuruzud {

void SlotWatcher::Start() {
  QFBehaviour::Start();
  eventBus->AddListener<SlotChannel::AfterAttach>(this, [this](SlotChannel::AfterAttach& e) { AtAfterAttach(e); });
}

void SlotWatcher::AtAfterAttach(SlotChannel::AfterAttach& e) {
  if (!prefabToAutoInstantiate) {
    auto prefab = ResourceLoader::LoadPrefab(featureSlug, prefabSlug);
    // The insertable is taken from the prototype, not from a copy, because AttachPrefab makes its
    // own instance from it.
    platform::SceneObject* prototype = prefab ? prefab->Prototype() : nullptr;
    if (prototype == nullptr) return;
    prefabToAutoInstantiate = prototype->GetComponent<Insertable>();
  }
  Insertable* insertable = prefabToAutoInstantiate.Get();
  if (insertable == nullptr) return;
  Slot* slot = e.HasSlotFor(*insertable);
  if (slot != nullptr && shouldAttach(*slot)) AtAfterAttachMyWatchedSLot(*slot);
}

void SlotWatcher::AtAfterAttachMyWatchedSLot(Slot& slot) {
  Insertable* insertable = prefabToAutoInstantiate.Get();
  if (insertable == nullptr || !slot.labels || slot.labels->empty()) return;
  // The slot is addressed by its first label, so one without labels cannot be filled and is passed
  // over above.
  eventBus->Publish(SlotChannel::AttachPrefab(insertable, slot.labels->front()));
}

}  // namespace Quenfold::RAVazuruzud
