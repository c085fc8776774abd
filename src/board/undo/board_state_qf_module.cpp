#include "board/undo/board_state_qf_module.h"

#include "board/undo/board_state_manager.h"
#include "core/modules/module_registry.h"

namespace Quenfold {

namespace {
const ModuleRegistration<BoardStateQFModule> boardStateQfModuleRegistration;
}

BoardStateQFModule::BoardStateQFModule() = default;
BoardStateQFModule::~BoardStateQFModule() = default;

void BoardStateQFModule::AtStartApp() {
  boardStateManager = std::make_unique<BoardStateManager>(this);
  ModuleLoaded(true);
}

}  // namespace Quenfold
