/*
 * Puts the auto-win toggle into a modal through SettingToggleSlot, which reads and writes the
 * stored setting through two plain functions, and releases the toggle when the modal detaches.
 */
#include "classic_board/auto_end/auto_win_toggle_modal_attacher.h"

#include "navigation/core/setting_toggle_slot.h"
#include "platform/scene/scene_object.h"
#include "ui/widgets/user_profile_settings.h"

namespace Quenfold {
namespace {

// One handler for every attach: a value already stored publishes nothing.
void AutoWinChanged(bool value) { RAVazuruzud::UserProfileSettings::ChangeAutoWinSetting(value); }

bool AutoWinChangedStored() { return RAVazuruzud::UserProfileSettings::AutoWinSetting(); }

// Registers the template during static initialisation; the comma expression merely gives the
// constant its value.
[[maybe_unused]] const bool autoWinToggleModalAttacherRegistered = (AutoWinToggleModalAttacher::RegisterTemplates(), true);

}  // namespace

void AutoWinToggleModalAttacher::RegisterTemplates() { SettingToggleSlot::RegisterTemplate("AutoWinToggle", "auto_win_toggle"); }

void AutoWinToggleModalAttacher::Start() {
  QFBehaviour::Start();
  if (attachToggleAtStart) AttachToggle();
}

// The counterpart of Start: both test attachToggleAtStart with opposite results, so one flag value
// leads to one attach.
void AutoWinToggleModalAttacher::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {
  if (!attachToggleAtStart) AttachToggle();
}

void AutoWinToggleModalAttacher::AttachToggle() {
  // The callback keeps the made object, which AtModalDetach later hands back for release.
  SettingToggleSlot::Attach(skinSlug, resourceSlug, GetSceneObject(), &AutoWinChangedStored, &AutoWinChanged,
                            [this](platform::SceneObject* made) { toggleGO = made; });
}

void AutoWinToggleModalAttacher::AtModalDetach(Events::ModalChannel::AtModalDetach&) { SettingToggleSlot::Release(toggleGO.Get()); }

}  // namespace Quenfold
