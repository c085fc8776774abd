#include "classic_board/settings/auto_hint_toggle_modal_attacher.h"

#include <memory>
#include <vector>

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

namespace Quenfold {
namespace {

// One handler for every attach: a value already stored publishes nothing.
void StoreAutoHintFromToggle(bool value) { RAVazuruzud::UserProfileSettings::ChangeAutoHintSetting(value); }

[[maybe_unused]] const bool autoHintToggleTemplatesRegistered = (AutoHintToggleModalAttacher::RegisterTemplates(), true);

}  // namespace

void AutoHintToggleModalAttacher::RegisterTemplates() {
  RuntimeFeatureBundle::InBuild()->AddAsset("AutoHintToggle", "default", "auto_hint_toggle",
                                            std::make_shared<const platform::TemplateAsset>("AutoHintToggle/auto_hint_toggle"));
  platform::TemplateRegistry::Register("AutoHintToggle/auto_hint_toggle", [](platform::SceneObject* parent) {
    platform::SceneObject* made = platform::CreateUiObject("auto_hint_toggle", parent);
    made->AddComponent<Insertable>(std::vector<std::string>{"auto_hint_toggle"});
    DraggableToggleArt::Build(made);
    made->AddComponent<DraggableToggleRecycler>();
    return made;
  });
}

void AutoHintToggleModalAttacher::Start() {
  QFBehaviour::Start();
  if (attachToggleAtStart) AttachToggle();
}

void AutoHintToggleModalAttacher::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {
  if (!attachToggleAtStart) AttachToggle();
}

void AutoHintToggleModalAttacher::AttachToggle() {
  EventBus::Instance().Publish(SlotChannel::AttachPrefab(
      skinSlug, resourceSlug, resourceSlug,
      [this](platform::SceneObject* made) {
        if (made == nullptr) return;
        made->SetActive(true);
        auto* toggle = made->GetComponentInChildren<DraggableToggle>(true);
        if (toggle == nullptr) return;
        toggle->SetValue(RAVazuruzud::UserProfileSettings::AutoHintSetting());
        toggle->onValueChanged.AddListener(&StoreAutoHintFromToggle);
        toggleGO = made;
      },
      GetSceneObject(), true));
}

void AutoHintToggleModalAttacher::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  if (platform::SceneObject* made = toggleGO.Get()) {
    if (auto* pooled = made->GetComponent<IPoolRelease>()) pooled->ReleaseObject();
  }
}

}  // namespace Quenfold
