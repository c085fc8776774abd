/*
 * Remembers the switch's name on Awake, and on release resets the switch before handing its object
 * back to the pool.
 */
#include "ui/toggles/draggable_toggle_recycler.h"

#include <exception>

#include "core/util/logger.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "ui/toggles/draggable_toggle.h"

namespace Quenfold {

void DraggableToggleRecycler::Awake() {
  QFBehaviour::Awake();
  // A name set beforehand wins over the object's own.
  if (originalName.empty()) originalName = GetSceneObject()->Name();
}

void DraggableToggleRecycler::ReleaseObject() {
  try {
    // An object about to be destroyed must not go back into the pool.
    if (IsPendingDestroy()) return;
    if (toggle == nullptr) toggle = GetSceneObject()->GetComponentInChildren<DraggableToggle>(true);
    if (toggle == nullptr) return;
    toggle->SetEnabled(true);
    toggle->onValueChanged.RemoveAllListeners();
    GetSceneObject()->SetName(originalName);
    // Comes last, so the pool receives the switch already reset; a throw above skips it.
    platform::ObjectPool::Instance().Release(GetSceneObject());
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

}  // namespace Quenfold
