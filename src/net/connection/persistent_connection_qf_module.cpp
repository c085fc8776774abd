/*
 * Installs the factory that builds the connection manager named by manager_type, makes it the
 * shared instance and passes its load result on to the module.
 */
#include "net/persistent_connection_qf_module.h"

#include <memory>

#include "core/modules/module_registry.h"
#include "core/util/exceptions.h"
#include "net/connection/debug_persistent_connection.h"
#include "net/connection/device_persistent_connection_manager.h"
#include "net/connection/persistent_connection_manager.h"

namespace Quenfold {
namespace {

const ModuleRegistration<PersistentConnectionQFModule> persistentConnectionQfModuleRegistration;

std::unique_ptr<IPersistentConnectionManager> MakeManager(PersistentConnectionQFModule& module) {
  const std::string type = module.manager_type.AsString();
  // Holds the module by reference, so the module must outlive the manager.
  auto loaded = [&module](bool success) { module.ModuleLoaded(success); };
  if (type == "socket") {
    auto manager = std::make_unique<PersistentConnectionManager>(module);
    manager->initFinished = loaded;
    // The instance first: without a socket server Connect reports the load at once, and the
    // modules waiting for this one may ask for the instance then.
    IPersistentConnectionManager::SetInstance(manager.get());
    manager->Connect();
    // A disabled module makes Connect return without a report, and with neither unique sessions
    // nor the popup in use nothing needs the connection, so the load finishes here.
    if (!module.enabled.AsBool() || (!module.unique_active_session.AsBool() && !module.popup_enabled.AsBool()))
      manager->FireInitFinished(true);
    AddPersistentConnectionDebugCommands(&module);
    return manager;
  }
  if (type == "device") {
    auto manager = std::make_unique<DevicePersistentConnectionManager>();
    // Set before ModuleLoaded, for the same reason as above.
    IPersistentConnectionManager::SetInstance(manager.get());
    AddPersistentConnectionDebugCommands(&module);
    module.ModuleLoaded(true);
    return manager;
  }
  throw Exception("Unknown persistent connection manager type!");
}

// The bool exists so that its initialiser runs and sets the factory during static initialisation.
[[maybe_unused]] const bool factorySet = [] {
  PersistentConnectionQFModule::Factory() = MakeManager;
  return true;
}();

}  // namespace
}  // namespace Quenfold
