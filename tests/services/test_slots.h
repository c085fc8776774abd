#pragma once

#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"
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
      platform::SceneObject* made = e.fromPoolManager ? platform::ObjectPool::Instance().Spawn(name, e.searchInParent)
                                                      : platform::TemplateRegistry::Instantiate(name, e.searchInParent);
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

  std::vector<std::string> attached;  // slot names, in order
  std::vector<platform::SceneObject*> forced;
};
