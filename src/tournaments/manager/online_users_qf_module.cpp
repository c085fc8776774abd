/*
 * Creates the online users manager at app start whatever the module's enabled setting, since the
 * manager's own Start checks it, then reports the module loaded.
 */
#include "tournaments/manager/online_users_qf_module.h"

#include "core/modules/module_registry.h"
#include "platform/scene/scene_object.h"
#include "tournaments/manager/online_users_manager.h"

namespace Quenfold {

namespace {
const ModuleRegistration<OnlineUsersQFModule> onlineUsersQfModuleRegistration;
}

void OnlineUsersQFModule::AtStartApp() {
  platform::SceneObject::Create("OnlineUsersManager")->AddComponent<OnlineUsersManager>();
  ModuleLoaded(true);
}

}  // namespace Quenfold
