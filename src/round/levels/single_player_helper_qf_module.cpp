/*
 * Defines the static registration object for SinglePlayerHelperQFModule, constructed during static
 * initialisation rather than by a call.
 */
#include "round/levels/single_player_helper_qf_module.h"

#include "core/modules/module_registry.h"

namespace Quenfold {

namespace {
const ModuleRegistration<SinglePlayerHelperQFModule> singlePlayerHelperQfModuleRegistration;
}

}  // namespace Quenfold
