/*
 * Constructing a static object registers MagnetQFModule with the module registry.
 */
#include "board/aids/magnet_qf_module.h"

#include "core/modules/module_registry.h"

namespace Quenfold {
namespace {
const ModuleRegistration<MagnetQFModule> magnetQfModuleRegistration;
}
}  // namespace Quenfold
