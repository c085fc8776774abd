#pragma once

#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"
#include "navigation/slot.h"
#include "navigation/slot_channel.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"

// Answers the slot requests of the master bus as the slot manager will: an instance of the asked
// template (from the pool when asked) under the parent the request names, handed to its callback.
class TestSlots : public Quenfold::ListenerOwner {
 public:
  TestSlots() {
    auto& bus = Quenfold::EventBus::Instance();
    bus.AddListener<Quenfold::SlotChannel::AttachPrefab>(this, [this](Quenfold::SlotChannel::AttachPrefab& e) {
      const std::string name = e.featureSlug + "/" + e.prefabSlug;
      platform::SceneObject* slot = FindSlot(e.searchInParent, e.slotName);
      platform::SceneObject* parent = slot ? slot : e.searchInParent;
      platform::SceneObject* made = e.fromPoolManager ? platform::ObjectPool::Instance().Spawn(name, parent)
                                                      : platform::TemplateRegistry::Instantiate(name, parent);
      if (made != nullptr) made->SetName(e.slotName);
      attached.push_back(e.slotName);
      if (e.callback) e.callback(made);
    });
    bus.AddListener<Quenfold::SlotChannel::ForceAttachGameObject>(
        this, [this](Quenfold::SlotChannel::ForceAttachGameObject& e) {
          platform::SceneObject* made = platform::TemplateRegistry::Instantiate(e.featureSlug + "/" + e.resourceSlug, nullptr);
          forced.push_back(made);
          if (e.callback) e.callback(made);
        });
  }

  // The object under `root` whose slot is named `name`.
  static platform::SceneObject* FindSlot(platform::SceneObject* root, const std::string& name) {
    if (root == nullptr) return nullptr;
    if (auto* slot = root->GetComponent<Quenfold::Slot>(); slot && !slot->labels.empty() && slot->labels[0] == name) return root;
    for (const auto& child : root->Children())
      if (platform::SceneObject* found = FindSlot(child.get(), name)) return found;
    return nullptr;
  }

  std::vector<std::string> attached;  // slot names, in order
  std::vector<platform::SceneObject*> forced;
};
