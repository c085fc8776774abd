#include "tournaments/opponents/auto_opponent_qf_module.h"

#include <utility>
#include <vector>

#include "core/modules/module_registry.h"
#include "core/util/exceptions.h"

namespace Quenfold {

namespace {
const ModuleRegistration<AutoOpponentQFModule> registration;

std::vector<std::pair<std::string, AutoOpponentQFModule::ModelFactory>>& Factories() {
  static std::vector<std::pair<std::string, AutoOpponentQFModule::ModelFactory>> factories;
  return factories;
}
}  // namespace

void AutoOpponentQFModule::RegisterRealtimeModifiers(const std::string& name, ModelFactory factory) {
  Factories().emplace_back(name, std::move(factory));
}

void AutoOpponentQFModule::AtStartApp() {
  if (enabled.AsBool()) {
    const std::string type = player_realtime_modifiers.AsString();
    if (type == "instant") throw InvalidOperationException("instant realtime modifiers no longer supported!");
    ModelFactory factory;
    for (const auto& [name, make] : Factories()) {
      if (name == type) factory = make;
    }
    if (!factory) throw NotImplementedException("Unknown PlayerRealtimeModifiers type");
    realtimeModifiers = factory();
  }
  ModuleLoaded(true);
}

}  // namespace Quenfold
