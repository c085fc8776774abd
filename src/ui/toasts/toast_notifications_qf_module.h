#pragma once

#include <functional>

#include "core/modules/qf_module.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

// The toast queue's switch. At start it makes the game's toast manager, which the game variant
// registers (the manager's template belongs to the variant).
class ToastNotificationsQFModule : public QFModule {
 public:
  ToastNotificationsQFModule() = default;
  ~ToastNotificationsQFModule() override;

  std::vector<ModuleClass> GetOptionalDependencies() const override;
  void AtStartApp() override;

  // Makes the manager's object; set by the game variant.
  static std::function<platform::SceneObject*()>& CreateManager();

 private:
  platform::Handle<platform::SceneObject> manager_;
};

}  // namespace Quenfold
