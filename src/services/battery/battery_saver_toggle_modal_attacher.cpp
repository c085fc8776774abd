#include "services/battery/battery_saver_toggle_modal_attacher.h"

#include "core/bus/event_bus.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/slot_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/rect_transform.h"
#include "ui/i_pool_release.h"
#include "ui/toggles/draggable_toggle.h"
#include "ui/toggles/draggable_toggle_art.h"
#include "ui/toggles/draggable_toggle_recycler.h"
#include "ui/widgets/user_profile_settings.h"

namespace Quenfold::BatterySaver {
namespace {

// One handler for every attacher and every attach: a repeated one finds the value stored already.
void BatterySaverChanged(bool value) { RAVazuruzud::UserProfileSettings::ChangeBatterySaverSetting(value); }

const bool batterySaverToggleModalAttacherRegistered = (BatterySaverToggleModalAttacher::RegisterTemplates(), true);

}  // namespace

void BatterySaverToggleModalAttacher::RegisterTemplates() {
  RuntimeFeatureBundle::InBuild()->AddAsset("BatterySaver", "default", "battery_saver_toggle",
      std::make_shared<const platform::TemplateAsset>("BatterySaver/battery_saver_toggle"));
  platform::TemplateRegistry::Register("BatterySaver/battery_saver_toggle", [](platform::SceneObject* parent) {
    platform::SceneObject* made = platform::CreateUiObject("battery_saver_toggle", parent);
    made->AddComponent<Insertable>(std::vector<std::string>{"battery_saver_toggle"});
    DraggableToggleArt::Build(made);
    made->AddComponent<DraggableToggleRecycler>();
    return made;
  });
}

void BatterySaverToggleModalAttacher::AttachToggle() {
  EventBus::Instance().Publish(SlotChannel::AttachPrefab(
      skinSlug, resourceSlug, resourceSlug,
      [this](platform::SceneObject* made) {
        if (made == nullptr) return;
        made->SetActive(true);
        auto* toggle = made->GetComponentInChildren<DraggableToggle>(true);
        if (toggle == nullptr) return;
        toggle->SetValue(RAVazuruzud::UserProfileSettings::BatterySaverSetting());
        toggle->onValueChanged.AddListener(&BatterySaverChanged);
        toggleGO = made;
      },
      GetSceneObject(), true));
}

void BatterySaverToggleModalAttacher::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  if (platform::SceneObject* made = toggleGO.Get()) {
    if (auto* pooled = made->GetComponent<IPoolRelease>()) pooled->ReleaseObject();
  }
}

}  // namespace Quenfold::BatterySaver
