/*
 * Keeps hand-added modules in a list it owns and answers both direct lookups and GetModuleManager
 * requests from it, until Destroy unsubscribes and closes them.
 */
#include "core/app/qf_module_manager_mockup.h"

#include "core/base/qf_behaviour.h"
#include "core/bus/event_bus.h"
#include "core/modules/qf_module_channel.h"
#include "core/util/logger.h"

namespace Quenfold {

QFModuleManagerMockup::QFModuleManagerMockup() {
  EventBus::Instance().AddListener<QFModuleChannel::GetModuleManager>(
      this, [this](QFModuleChannel::GetModuleManager& request) { request.SetModuleManager(this); });
}

QFModuleManagerMockup::~QFModuleManagerMockup() {
  QFBehaviour::ForgetModuleManager(this);
  QFModel::ForgetModuleManager(this);
}

void QFModuleManagerMockup::Store(const std::string& slug, std::unique_ptr<QFModule> module) {
  for (auto& entry : modules) {
    if (entry.first == slug) {
      // The assignment destroys the earlier module, so pointers to it end here.
      entry.second = std::move(module);
      return;
    }
  }
  modules.emplace_back(slug, std::move(module));
}

QFModule* QFModuleManagerMockup::FindModuleBySlug(const std::string& slug) {
  QFModule* module = TryFindModuleBySlug(slug);
  if (module == nullptr) Logger::Error("Module " + slug + " requested, but mockup is not ready yet");
  return module;
}

QFModule* QFModuleManagerMockup::TryFindModuleBySlug(const std::string& slug) {
  for (const auto& entry : modules) {
    // Matches the stored class name or the module's own slug; the first entry in insertion order
    // wins.
    if (entry.first == slug || entry.second->Slug() == slug) return entry.second.get();
  }
  return nullptr;
}

void QFModuleManagerMockup::Destroy() {
  // Unsubscribing comes first, so no request on the bus is answered while the modules close. The
  // list is emptied only after the loop, so closing modules can still be looked up.
  RemoveListenersFromAllBuses();
  for (const auto& entry : modules) entry.second->AtCloseApp();
  modules.clear();
  QFModel::ClearModuleMaster();
}

}  // namespace Quenfold
