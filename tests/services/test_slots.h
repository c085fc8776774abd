#pragma once

#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"
#include "navigation/core/insertable.h"
#include "navigation/core/resource_loader.h"
#include "navigation/core/slot_channel.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"

// Answers the slot requests of the master bus more loosely than the slot manager: an instance of
// the asked template (from the pool when asked) goes under the slot of that name below the
// request's parent, or under the parent itself, and is handed to the callback; labels are not
// checked. Keeps the resource loader the requests find their templates through.
class TestSlots : public Quenfold::ListenerOwner {
 public:
  TestSlots() {
    loader_ = platform::SceneObject::Create("TestSlotsLoader");
    loader_->AddComponent<Quenfold::ResourceLoader>();
    auto& bus = Quenfold::EventBus::Instance();
    bus.AddListener<Quenfold::SlotChannel::AttachPrefab>(this, [this](Quenfold::SlotChannel::AttachPrefab& e) {
      const std::string name =
          e.insertable ? platform::TemplateRegistry::TemplateOf(e.insertable->GetSceneObject()) : std::string();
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
          auto prefab = Quenfold::ResourceLoader::LoadPrefab(e.featureSlug, e.resourceSlug);
          platform::SceneObject* made = prefab ? prefab->Instantiate(nullptr) : nullptr;
          forced.push_back(made);
          if (e.callback) e.callback(made);
        });
  }

  // The object under `root` whose slot is named `name`.
  static platform::SceneObject* FindSlot(platform::SceneObject* root, const std::string& name) {
    if (root == nullptr) return nullptr;
    if (auto* slot = root->GetComponent<Quenfold::Slot>(); slot && slot->labels && !slot->labels->empty() &&
                                                           slot->labels->front() == name) {
      return root;
    }
    for (const auto& child : root->Children())
      if (platform::SceneObject* found = FindSlot(child.get(), name)) return found;
    return nullptr;
  }

  std::vector<std::string> attached;  // slot names, in order
  std::vector<platform::SceneObject*> forced;

 private:
  platform::SceneObject* loader_ = nullptr;
};
