/*
 * Registers the module through a namespace-scope object, so no call is needed.
 */
#include "board/aids/auto_win_button_qf_module.h"

#include "core/modules/module_registry.h"

namespace Quenfold {

namespace {
const ModuleRegistration<AutoWinButtonQFModule> autoWinButtonQfModuleRegistration;
}

}  // namespace Quenfold
