#include "board/undo/board_state_qf_module.h"

#include "board/undo/board_state_manager.h"

namespace Quenfold {

BoardStateQFModule::BoardStateQFModule() = default;
BoardStateQFModule::~BoardStateQFModule() = default;

void BoardStateQFModule::AtStartApp() {
  boardStateManager = std::make_unique<BoardStateManager>(this);
  ModuleLoaded(true);
}

}  // namespace Quenfold
