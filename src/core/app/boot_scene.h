#pragma once

#include <memory>

namespace platform {
class SceneObject;
}

namespace Quenfold {

class QFModuleBundle;
class QFModuleManagerAsync;

// The core's part of the boot scene, made before the first frame: the holder of the module
// bundle, the host of the models' routines, the module manager (which starts the modules on the
// first frame), the database manager, and the lifecycle messages and settings saving that every
// feature relies on. The variant's starter and the round's save triggers are added by the game.
struct BootScene {
  static BootScene Build(std::shared_ptr<QFModuleBundle> bundle);

  platform::SceneObject* boot = nullptr;
  QFModuleManagerAsync* manager = nullptr;
};

}  // namespace Quenfold
