#include "net/persistent_connection_qf_module.h"

#include "core/modules/module_registry.h"

namespace Quenfold {
namespace {
const ModuleRegistration<PersistentConnectionQFModule> registration;
}  // namespace
}  // namespace Quenfold
