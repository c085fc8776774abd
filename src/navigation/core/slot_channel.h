#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/bus/game_event.h"
#include "core/modules/feature_skin_element_slugs.h"
#include "navigation/core/screen_type.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {
class Insertable;
class QFScreen;
class Slot;
}  // namespace Quenfold

namespace Quenfold::Modals {
class Modal;
class ModalInsertable;
class ModalViewModel;
}  // namespace Quenfold::Modals

namespace Quenfold::Navigation {
class Node;
}

namespace Quenfold {

// Requests to the slot manager, which puts views into named slots, and its notices; all on the
// master bus and handled within the publish call.
struct SlotChannel : GameEvent {
  // Runs on the object just attached (for a modal: its content).
  using CustomModalSetup = std::function<void(platform::SceneObject* attached)>;
  using ModalCallback = std::function<void(std::shared_ptr<Modals::Modal> modal, Modals::ModalViewModel* view)>;

  std::string channelName = "SlotChannel";

  struct AttachGameObject;
  struct AttachPrefab;
  struct DetachPrefab;
  struct Ready;
  struct AttachModal;
  struct DetachModal;
  struct AfterAttach;
  struct CurrentModalChanged;
  struct ForceAttachGameObject;
};

// Put an existing object into the slot carrying the label.
struct SlotChannel::AttachGameObject : SlotChannel {
  AttachGameObject(Insertable* object, std::string slot) : insertable(object), slotName(std::move(slot)) {}
  Insertable* insertable;
  std::string slotName;
};

// Make an instance of a template and put it into the slot.
struct SlotChannel::AttachPrefab : SlotChannel {
  // Searched from the root, a new copy, no callback.
  AttachPrefab(Insertable* templateInsertable, std::string slot)
      : insertable(templateInsertable), slotName(std::move(slot)) {}
  // The template of (feature, prefab) without a skin, named prefabSlug. Raises "Cannot load
  // prefab with slugs <feature>-<prefab>" when the build has none.
  AttachPrefab(const std::string& featureSlug, const std::string& prefabSlug, std::string slot,
               CustomModalSetup onAttached = nullptr, platform::SceneObject* searchIn = nullptr, bool pooled = false);
  // The template at the address, named after its resource slug. Raises "Cannot load prefab
  // <address>" when there is none.
  AttachPrefab(const FeatureSkinElementSlugs& slugs, std::string slot, CustomModalSetup onAttached = nullptr,
               platform::SceneObject* searchIn = nullptr, bool pooled = false);
  // A template object (a prototype of the registry).
  AttachPrefab(platform::SceneObject* templateObject, std::string slot, CustomModalSetup onAttached = nullptr,
               platform::SceneObject* searchIn = nullptr, bool pooled = false);

  Insertable* insertable = nullptr;
  std::string slotName;
  std::optional<std::string> prefabPath;
  CustomModalSetup callback;
  platform::SceneObject* searchInParent = nullptr;
  bool fromPoolManager = false;
};

// Destroy what the slot holds.
struct SlotChannel::DetachPrefab : SlotChannel {
  explicit DetachPrefab(std::string slot, platform::SceneObject* under = nullptr)
      : slotName(std::move(slot)), parent(under) {}
  std::string slotName;
  platform::SceneObject* parent;
};

// The slot manager has subscribed.
struct SlotChannel::Ready : SlotChannel {};

// Build a modal around the template in the named slot of the screen's layer. Both callbacks are
// required.
struct SlotChannel::AttachModal : SlotChannel {
  AttachModal(Modals::ModalInsertable* templateInsertable, std::string slot, std::string path,
              std::shared_ptr<QFScreen> forScreen, Navigation::Node* ofNode, ModalCallback onModal,
              CustomModalSetup onContent)
      : insertable(templateInsertable),
        slotName(std::move(slot)),
        prefabPath(std::move(path)),
        screen(std::move(forScreen)),
        node(ofNode),
        callback(std::move(onModal)),
        customSetup(std::move(onContent)) {}

  Modals::ModalInsertable* insertable;
  std::string slotName;
  std::string prefabPath;
  std::shared_ptr<QFScreen> screen;
  Navigation::Node* node;
  ModalCallback callback;
  CustomModalSetup customSetup;
};

// Remove the modal from its slot.
struct SlotChannel::DetachModal : SlotChannel {
  DetachModal(std::string slot, std::shared_ptr<QFScreen> ofScreen, bool immediately)
      : slotName(std::move(slot)), screen(std::move(ofScreen)), destroyImmediately(immediately) {}
  std::string slotName;
  std::shared_ptr<QFScreen> screen;
  bool destroyImmediately;
};

// After every successful attach: the attached object and the slots it holds.
struct SlotChannel::AfterAttach : SlotChannel {
  AfterAttach(platform::SceneObject* view, std::string slot, std::vector<Slot*> slots)
      : parentView(view), parentSlotName(std::move(slot)), childSlots(std::move(slots)) {}

  // The first child slot, in list order, that fits the insertable; nullptr when none.
  Slot* HasSlotFor(const Insertable& insertable) const;

  std::string functionName = "AfterAttach";
  platform::SceneObject* parentView;
  std::string parentSlotName;
  std::vector<Slot*> childSlots;
};

// The modal now in front.
struct SlotChannel::CurrentModalChanged : SlotChannel {
  explicit CurrentModalChanged(Modals::ModalViewModel* view) : modalVM(view) {}
  Modals::ModalViewModel* modalVM;
};

// Make the slot on the layer when it is missing, then attach a new copy of the template.
struct SlotChannel::ForceAttachGameObject : SlotChannel {
  ForceAttachGameObject(std::string slot, Navigation::ScreenType onLayer, std::string feature, std::string resource,
                        CustomModalSetup onAttached = nullptr)
      : slotName(std::move(slot)),
        layer(onLayer),
        featureSlug(std::move(feature)),
        resourceSlug(std::move(resource)),
        callback(std::move(onAttached)) {}
  std::string slotName;
  Navigation::ScreenType layer;
  std::string featureSlug;
  std::string resourceSlug;
  CustomModalSetup callback;
};

}  // namespace Quenfold
