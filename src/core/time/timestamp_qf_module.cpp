/*
 * Starts the app's time source by building the manager that the `manager_type` property names and
 * handing it a callback that passes the load result to `ModuleLoaded`.
 */
#include "core/time/timestamp_qf_module.h"

#include "core/modules/module_registry.h"
#include "core/time/persistent_connection.h"
#include "core/time/timestamp_manager.h"
#include "core/util/exceptions.h"
#include "net/persistent_connection_qf_module.h"

namespace Quenfold {
namespace {
const ModuleRegistration<TimestampQFModule> timestampQfModuleRegistration;
}

TimestampQFModule::TimestampQFModule() = default;
// Defined here, where the full manager type is included: the header only forward-declares it, and
// destroying the `unique_ptr` needs the complete class.
TimestampQFModule::~TimestampQFModule() = default;

std::vector<ModuleClass> TimestampQFModule::GetDependencies() const {
  return {ModuleClassOf<PersistentConnectionQFModule>()};
}

void TimestampQFModule::AtStartApp() {
  std::string type = manager_type.AsString();
  // The module counts as loaded when the manager calls this, not when `AtStartApp` returns.
  auto loaded = [this](bool success) { ModuleLoaded(success); };
  if (type == "local") {
    timestampManager = std::make_unique<LocalTimestampManager>(loaded);
  } else if (type == "server") {
    timestampManager = std::make_unique<ServerTimestampManager>(loaded);
  } else if (type == "mixed") {
    throw Exception("\"mixed\" manager no longer supported, use \"server\"");
  } else {
    throw Exception("Unknown timestamp manager type!");
  }
}

}  // namespace Quenfold
