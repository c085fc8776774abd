/*
 * Places the language drop-down in the settings modal's slot when the modal attaches and hands it
 * back to its pool when the modal detaches. The handle stored by the attach callback is the link
 * between the two events.
 */
#include "services/localization/language_options_modal_attacher.h"

#include "core/bus/event_bus.h"
#include "navigation/core/slot_channel.h"
#include "platform/scene/scene_object.h"
#include "services/localization/language_selector_dropdown.h"
#include "ui/i_pool_release.h"

namespace Quenfold {

void LanguageOptionsModalAttacher::AtModalAttach(Events::ModalChannel::AtModalAttach&) {
  // The resource slug is passed twice because it also names the target slot.
  EventBus::Instance().Publish(SlotChannel::AttachPrefab(
      skinSlug, resourceSlug, resourceSlug,
      [this](platform::SceneObject* made) {
        if (made == nullptr) return;
        if (auto* dropdown = made->GetComponent<LanguageSelectorDropdown>()) dropdown->InitToggle(settingsViewModel);
        selectorGO = made;
        made->SetActive(true);
      },
      GetSceneObject(), true));
}

void LanguageOptionsModalAttacher::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  if (platform::SceneObject* made = selectorGO.Get()) {
    if (auto* pooled = made->GetComponent<IPoolRelease>()) pooled->ReleaseObject();
  }
}

}  // namespace Quenfold
