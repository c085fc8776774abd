/*
 * Registers the persistent connection module during static initialisation, through a constant.
 */
#include "core/time/persistent_connection.h"

#include "core/modules/module_registry.h"

namespace Quenfold {
namespace {
const ModuleRegistration<PersistentConnectionQFModule> registration;
}  // namespace
}  // namespace Quenfold
