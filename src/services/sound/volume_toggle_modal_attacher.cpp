/*
 * Attaching the modal requests the sound switch for its slot, and the callback initialises what
 * arrives; detaching releases that object to its pool and removes this object's bus listeners. The
 * toggle handle carries the object from one to the other.
 */
#include "services/sound/volume_toggle_modal_attacher.h"

#include "core/bus/event_bus.h"
#include "navigation/core/slot_channel.h"
#include "platform/scene/scene_object.h"
#include "services/sound/volume_toggle.h"
#include "ui/i_pool_release.h"

namespace Quenfold {

void VolumeToggleModalAttacher::AtModalAttach(Events::ModalChannel::AtModalAttach&) {
  EventBus::Instance().Publish(SlotChannel::AttachPrefab(
      kFeatureSlug, kResourceSlug, slotName,
      [this](platform::SceneObject* made) {
        toggle = made;
        if (made == nullptr) return;
        // Init runs on each delivery, so a reused switch shows the present setting.
        if (auto* volume = made->GetComponent<VolumeToggle>()) volume->Init();
      },
      GetSceneObject(), true));
}

void VolumeToggleModalAttacher::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  if (platform::SceneObject* made = toggle.Get()) {
    if (auto* pooled = made->GetComponent<IPoolRelease>()) pooled->ReleaseObject();
  }
  EventBus::Instance().RemoveAllListeners(this);
}

}  // namespace Quenfold
