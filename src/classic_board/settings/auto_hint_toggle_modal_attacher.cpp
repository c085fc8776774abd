/*
 * Adds the auto hint toggle to a modal, either at Start or after the opening animation, as
 * attachToggleAtStart decides, and releases it when the modal detaches. The toggle reads and
 * stores its value through UserProfileSettings.
 */
#include "classic_board/settings/auto_hint_toggle_modal_attacher.h"

#include "navigation/core/setting_toggle_slot.h"
#include "platform/scene/scene_object.h"
#include "ui/widgets/user_profile_settings.h"

namespace Quenfold {
namespace {

// One handler for every attach: a value already stored publishes nothing.
void StoreAutoHintFromToggle(bool value) { RAVazuruzud::UserProfileSettings::ChangeAutoHintSetting(value); }

bool StoreAutoHintFromToggleStored() { return RAVazuruzud::UserProfileSettings::AutoHintSetting(); }

// The comma expression runs RegisterTemplates while the constant is initialised, so no other code
// has to call it.
[[maybe_unused]] const bool autoHintToggleTemplatesRegistered = (AutoHintToggleModalAttacher::RegisterTemplates(), true);

}  // namespace

void AutoHintToggleModalAttacher::RegisterTemplates() { SettingToggleSlot::RegisterTemplate("AutoHintToggle", "auto_hint_toggle"); }

void AutoHintToggleModalAttacher::Start() {
  QFBehaviour::Start();
  if (attachToggleAtStart) AttachToggle();
}

void AutoHintToggleModalAttacher::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {
  if (!attachToggleAtStart) AttachToggle();
}

void AutoHintToggleModalAttacher::AttachToggle() {
  // The callback keeps the created object in toggleGO, which AtModalDetach needs to release it.
  SettingToggleSlot::Attach(skinSlug, resourceSlug, GetSceneObject(), &StoreAutoHintFromToggleStored, &StoreAutoHintFromToggle,
                            [this](platform::SceneObject* made) { toggleGO = made; });
}

void AutoHintToggleModalAttacher::AtModalDetach(Events::ModalChannel::AtModalDetach&) { SettingToggleSlot::Release(toggleGO.Get()); }

}  // namespace Quenfold
