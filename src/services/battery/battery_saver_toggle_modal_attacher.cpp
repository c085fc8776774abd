/*
 * Registers the battery-saver switch's template during static initialisation, then attaches or
 * releases the switch together with its modal, using two free functions to read and write the
 * stored setting.
 */
#include "services/battery/battery_saver_toggle_modal_attacher.h"

#include "navigation/core/setting_toggle_slot.h"
#include "platform/scene/scene_object.h"
#include "ui/widgets/user_profile_settings.h"

namespace Quenfold::BatterySaver {
namespace {

// One handler for every attacher and every attach: a repeated one finds the value stored already.
void BatterySaverChanged(bool value) { RAVazuruzud::UserProfileSettings::ChangeBatterySaverSetting(value); }

bool BatterySaverChangedStored() { return RAVazuruzud::UserProfileSettings::BatterySaverSetting(); }

// The comma expression exists for the call on its left; the constant merely gives that call a
// place to run at start-up.
[[maybe_unused]] const bool batterySaverToggleModalAttacherRegistered = (BatterySaverToggleModalAttacher::RegisterTemplates(), true);

}  // namespace

void BatterySaverToggleModalAttacher::RegisterTemplates() { SettingToggleSlot::RegisterTemplate("BatterySaver", "battery_saver_toggle"); }

void BatterySaverToggleModalAttacher::AttachToggle() {
  // The lambda keeps the made object in toggleGO, the handle that AtModalDetach later passes to
  // Release.
  SettingToggleSlot::Attach(skinSlug, resourceSlug, GetSceneObject(), &BatterySaverChangedStored, &BatterySaverChanged,
                            [this](platform::SceneObject* made) { toggleGO = made; });
}

void BatterySaverToggleModalAttacher::AtModalDetach(Events::ModalChannel::AtModalDetach&) { SettingToggleSlot::Release(toggleGO.Get()); }

}  // namespace Quenfold::BatterySaver
