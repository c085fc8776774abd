#include "classic_board/auto_end/auto_win_toggle_modal_attacher.h"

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
void AutoWinChanged(bool value) { RAVazuruzud::UserProfileSettings::ChangeAutoWinSetting(value); }

const bool autoWinToggleModalAttacherRegistered = (AutoWinToggleModalAttacher::RegisterTemplates(), true);

}  // namespace

void AutoWinToggleModalAttacher::RegisterTemplates() {
  RuntimeFeatureBundle::InBuild()->AddAsset("AutoWinToggle", "default", "auto_win_toggle",
                                            std::make_shared<const platform::TemplateAsset>("AutoWinToggle/auto_win_toggle"));
  platform::TemplateRegistry::Register("AutoWinToggle/auto_win_toggle", [](platform::SceneObject* parent) {
    platform::SceneObject* made = platform::CreateUiObject("auto_win_toggle", parent);
    made->AddComponent<Insertable>(std::vector<std::string>{"auto_win_toggle"});
    DraggableToggleArt::Build(made);
    made->AddComponent<DraggableToggleRecycler>();
    return made;
  });
}

void AutoWinToggleModalAttacher::Start() {
  QFBehaviour::Start();
  if (attachToggleAtStart) AttachToggle();
}

void AutoWinToggleModalAttacher::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {
  if (!attachToggleAtStart) AttachToggle();
}

void AutoWinToggleModalAttacher::AttachToggle() {
  EventBus::Instance().Publish(SlotChannel::AttachPrefab(
      skinSlug, resourceSlug, resourceSlug,
      [this](platform::SceneObject* made) {
        if (made == nullptr) return;
        made->SetActive(true);
        auto* toggle = made->GetComponentInChildren<DraggableToggle>(true);
        if (toggle == nullptr) return;
        toggle->SetValue(RAVazuruzud::UserProfileSettings::AutoWinSetting());
        toggle->onValueChanged.AddListener(&AutoWinChanged);
        toggleGO = made;
      },
      GetSceneObject(), true));
}

void AutoWinToggleModalAttacher::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  if (platform::SceneObject* made = toggleGO.Get()) {
    if (auto* pooled = made->GetComponent<IPoolRelease>()) pooled->ReleaseObject();
  }
}

}  // namespace Quenfold
