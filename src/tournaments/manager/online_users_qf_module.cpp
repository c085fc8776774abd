#include "core/modules/module_registry.h"
#include "tournaments/online_users_manager.h"

namespace Quenfold {

namespace {
const ModuleRegistration<OnlineUsersQFModule> registration;
}

}  // namespace Quenfold
