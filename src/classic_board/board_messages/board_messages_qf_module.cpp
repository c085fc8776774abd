/*
 * Registers the module during static initialization and builds its condition set at start-up; an
 * unknown set name throws before the module reports itself loaded.
 */
#include "classic_board/board_messages/board_messages_qf_module.h"

#include "classic_board/board_messages/board_message_conditions.h"
#include "core/modules/module_registry.h"
#include "core/util/exceptions.h"

namespace Quenfold {

namespace {
const ModuleRegistration<BoardMessagesQFModule> boardMessagesQfModuleRegistration;
}

BoardMessagesQFModule::BoardMessagesQFModule() = default;
// Defined here because deleting the conditions through unique_ptr needs their complete type, which
// the header only declares.
BoardMessagesQFModule::~BoardMessagesQFModule() = default;

void BoardMessagesQFModule::AtStartApp() {
  if (conditions_set_name.AsString() != kDefaultSet) throw Exception(kUnknownSetMessage);
  conditions = std::make_unique<DefaultBoardMessagesConditions>(has_sounds.AsBool());
  ModuleLoaded(true);
}

}  // namespace Quenfold
