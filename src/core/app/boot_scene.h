#pragma once

namespace platform {
class SceneObject;
}

namespace Quenfold {

class QFModuleManagerAsync;

// The core's part of the boot scene, made before the first frame: the host of the models'
// routines, the module manager (which starts the modules on the first frame), the database
// manager, and the lifecycle messages and settings saving that every feature relies on. The
// resource loader that holds the module bundle belongs to the navigation, so the game's launch
// (services/launch) puts it on the boot object before, then the variant's hooks; the services and
// the round's save triggers come after.
struct BootScene {
  static BootScene Build(platform::SceneObject* boot);

  platform::SceneObject* boot = nullptr;
  QFModuleManagerAsync* manager = nullptr;
};

}  // namespace Quenfold
