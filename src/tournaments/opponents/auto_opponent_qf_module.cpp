/*
 * Chooses the difficulty model by name at app start. Models add a factory through
 * RegisterRealtimeModifiers; AtStartApp looks up the configured name, calls the factory and keeps
 * the result.
 */
#include "tournaments/opponents/auto_opponent_qf_module.h"

#include <utility>
#include <vector>

#include "core/modules/module_registry.h"
#include "core/util/logger.h"

namespace Quenfold {

namespace {
const ModuleRegistration<AutoOpponentQFModule> autoOpponentQfModuleRegistration;

// The function-local static is built on first use, so registrations made during static
// initialisation work in whatever order they run.
std::vector<std::pair<std::string, AutoOpponentQFModule::ModelFactory>>& Factories() {
  static std::vector<std::pair<std::string, AutoOpponentQFModule::ModelFactory>> factories;
  return factories;
}

AutoOpponentQFModule::ModelFactory Find(const std::string& type) {
  if (type == "instant") return {};
  for (const auto& [name, make] : Factories()) {
    if (name == type) return make;
  }
  return {};
}
}  // namespace

void AutoOpponentQFModule::RegisterRealtimeModifiers(const std::string& name, ModelFactory factory) {
  Factories().emplace_back(name, std::move(factory));
}

void AutoOpponentQFModule::AtStartApp() {
  if (enabled.AsBool()) {
    const std::string type = player_realtime_modifiers.AsString();
    ModelFactory factory = Find(type);
    if (type == "instant" || !factory) {
      Logger::Error(type == "instant" ? kInstantRetiredError : kUnknownTypeError);
      factory = Find(kDefaultRealtimeModifiers);
    }
    // The factory is still empty if no default model was registered either; realtimeModifiers then
    // stays null.
    if (factory) realtimeModifiers = factory();
  }
  ModuleLoaded(true);
}

}  // namespace Quenfold
