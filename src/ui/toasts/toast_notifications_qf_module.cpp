/*
 * Registers the toast queue's module and holds the manager object from AtStartApp, where the
 * installed factory makes it, until the destructor destroys it.
 */
#include "ui/toasts/toast_notifications_qf_module.h"

#include <typeindex>

#include "core/modules/module_registry.h"
#include "platform/scene/scene_object.h"
#include "ui/ftue_qf_module.h"

namespace Quenfold {

namespace {
const ModuleRegistration<ToastNotificationsQFModule> toastNotificationsQfModuleRegistration;
}  // namespace

ToastNotificationsQFModule::~ToastNotificationsQFModule() {
  // The handle gives null when no manager was made, so there is then nothing to destroy.
  if (platform::SceneObject* object = manager_.Get()) platform::SceneObject::Destroy(object);
}

// The leaderboards' module comes first too once the leaderboards are built.
std::vector<ModuleClass> ToastNotificationsQFModule::GetOptionalDependencies() const {
  return {std::type_index(typeid(FtueQFModule))};
}

std::function<platform::SceneObject*()>& ToastNotificationsQFModule::CreateManager() {
  // Built on the first call, so a variant can install its factory during static initialisation in
  // whatever order the files run.
  static std::function<platform::SceneObject*()> create;
  return create;
}

void ToastNotificationsQFModule::AtStartApp() {
  // Without a factory the handle stays empty and the module still reports itself loaded.
  if (CreateManager()) manager_ = CreateManager()();
  ModuleLoaded(true);
}

}  // namespace Quenfold
