/*
 * Offers itself on the event bus to whoever asks for the module manager, then resolves names by
 * scanning a list of modules that the test fills. It holds bare pointers and owns none, so a
 * module has to outlive the lookups.
 */
#pragma once

#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "core/base/qf_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"
#include "core/modules/iqf_module_manager.h"
#include "core/modules/qf_module.h"
#include "core/modules/qf_module_channel.h"

namespace Quenfold {

// Answers module lookups with the modules it was given, as the live manager does.
class TestModuleManager : public IQFModuleManager, public ListenerOwner {
 public:
  TestModuleManager() {
    EventBus::Instance().AddListener<QFModuleChannel::GetModuleManager>(
        static_cast<ListenerOwner*>(this),
        [this](QFModuleChannel::GetModuleManager& e) { e.SetModuleManager(this); });
  }
  ~TestModuleManager() override {
    EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
    // The bus is not the one place that can hold this manager: models and behaviours must drop it
    // too before it is gone.
    QFModel::ForgetModuleManager(this);
    QFBehaviour::ForgetModuleManager(this);
  }

  // The slug is read once, here, so the module must not be null and a later change of its slug
  // goes unseen.
  void Add(QFModule* module) { modules_.push_back({module, module->Slug()}); }
  void Clear() { modules_.clear(); }
  QFModule* FindModuleBySlug(const std::string& slug) override { return TryFindModuleBySlug(slug); }
  // Builds no string: lookups run on every move of a round.
  QFModule* TryFindModuleBySlug(const std::string& slug) override {
    for (const Entry& entry : modules_) {
      // Either name matches; if two modules share one, the first added wins.
      if (entry.slug == slug || ShortTypeName(typeid(*entry.module)) == slug) return entry.module;
    }
    return nullptr;
  }

 private:
  struct Entry {
    QFModule* module;
    std::string slug;
  };
  std::vector<Entry> modules_;
};

}  // namespace Quenfold
