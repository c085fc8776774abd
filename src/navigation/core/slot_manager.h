#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/base/qf_behaviour.h"
#include "navigation/core/screen_type.h"
#include "navigation/core/slot_channel.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

// Puts every view into its named slot below the navigation root "QFNavManager": it finds the
// slot, makes or takes the object, destroys what the slot held, puts the object in and announces
// it with SlotChannel::AfterAttach. Modals go into slots made on demand on the canvas layer of
// their screen type. One per scene; failures raise inside the handler, which the bus logs.
class SlotManager : public QFBehaviour {
 public:
  static constexpr const char* kNavManagerName = "QFNavManager";
  static constexpr const char* kModalFeature = "QFModal";
  static constexpr const char* kModalSlotTemplate = "modal_slot";
  static constexpr const char* kModalFrameTemplate = "modal_base";

  // The object of the last slot in hierarchy order below `parent` (the navigation root when
  // null) that carries the label, inactive ones included; nullptr when none.
  platform::SceneObject* FindSlotByName(std::string_view slotName, platform::SceneObject* parent);
  // The direct child of that name of the layer object, made from "modal_slot" when missing.
  platform::SceneObject* FindSlotByName(const std::string& slotName, Navigation::ScreenType layer);
  // "Canvas<layer>" below the root (its scaler's holder when it has one), else below the root
  // scaler's holder.
  platform::SceneObject* FindLayerObject(Navigation::ScreenType layer);

 protected:
  void Start() override;

 private:
  platform::SceneObject* NavManagerRoot();
  void AtAttachGameObject(SlotChannel::AttachGameObject& e);
  void AttachExisting(Insertable* insertable, const std::string& slotName);
  void AtAttachPrefab(SlotChannel::AttachPrefab& e);
  void AtDetachPrefab(SlotChannel::DetachPrefab& e);
  void AtForceAttachGameObject(SlotChannel::ForceAttachGameObject& e);
  void AtAttachModal(SlotChannel::AttachModal& e);
  void AtDetachModal(SlotChannel::DetachModal& e);
  void AfterAttachStep(platform::SceneObject* attached, const std::string& slotName);

  platform::Handle<platform::SceneObject> QFNavManagerGO;
  std::map<std::string, platform::Handle<platform::SceneObject>, std::less<>> layerObjects;
};

}  // namespace Quenfold
