#include "core/modules/module_registry.h"
#include "tournaments/manager/online_users_qf_module.h"

namespace Quenfold {

namespace {
const ModuleRegistration<OnlineUsersQFModule> registration;
}

}  // namespace Quenfold
