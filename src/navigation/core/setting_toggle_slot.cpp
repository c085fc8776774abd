/*
 * Builds, places and releases the draggable switch of a setting. RegisterTemplate has to come
 * before Attach, since the attach request loads the template from the build while it is being
 * constructed. The resource slug ties the steps together: it names the template, the label on its
 * Insertable and the slot asked for.
 */
#include "navigation/core/setting_toggle_slot.h"

#include <memory>
#include <utility>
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

namespace Quenfold::SettingToggleSlot {

void RegisterTemplate(const std::string& skinSlug, const std::string& resourceSlug) {
  const std::string path = skinSlug + "/" + resourceSlug;
  RuntimeFeatureBundle::InBuild()->AddAsset(skinSlug, "default", resourceSlug,
                                            std::make_shared<const platform::TemplateAsset>(path));
  // The slug is captured by value because the factory is kept and runs after this call has
  // returned.
  platform::TemplateRegistry::Register(path, [resourceSlug](platform::SceneObject* parent) {
    platform::SceneObject* made = platform::CreateUiObject(resourceSlug, parent);
    made->AddComponent<Insertable>(std::vector<std::string>{resourceSlug});
    DraggableToggleArt::Build(made);
    made->AddComponent<DraggableToggleRecycler>();
    return made;
  });
}

void Attach(const std::string& skinSlug, const std::string& resourceSlug, platform::SceneObject* modal,
            bool (*stored)(), void (*store)(bool), std::function<void(platform::SceneObject*)> made) {
  EventBus::Instance().Publish(SlotChannel::AttachPrefab(
      skinSlug, resourceSlug, resourceSlug,
      [stored, store, made = std::move(made)](platform::SceneObject* toggleObject) {
        if (toggleObject == nullptr) return;
        toggleObject->SetActive(true);
        auto* toggle = toggleObject->GetComponentInChildren<DraggableToggle>(true);
        if (toggle == nullptr) return;
        // Set before the listener is added, so showing the stored value does not call store
        // through this listener.
        toggle->SetValue(stored());
        toggle->onValueChanged.AddListener(store);
        // Called without a check, so an empty function would raise std::bad_function_call here.
        made(toggleObject);
      },
      modal, true));
}

void Release(platform::SceneObject* toggle) {
  if (toggle == nullptr) return;
  // An object without IPoolRelease is left as it is, not destroyed.
  if (auto* pooled = toggle->GetComponent<IPoolRelease>()) pooled->ReleaseObject();
}

}  // namespace Quenfold::SettingToggleSlot
