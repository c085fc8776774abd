/*
 * Puts the core components on the caller's boot object, which must not be null, and returns plain
 * pointers to it and its module manager.
 */
#include "core/app/boot_scene.h"

#include "core/app/application_pause.h"
#include "core/app/data_saving_manager.h"
#include "core/base/model_animator.h"
#include "core/base/qf_model.h"
#include "core/app/qf_module_manager_async.h"
#include "core/storage/qf_db_manager.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

BootScene BootScene::Build(platform::SceneObject* boot) {
  BootScene scene;
  scene.boot = boot;
  // The animator gets an object of its own, named by QFModel's constant, instead of sharing boot.
  platform::SceneObject::Create(QFModel::kRoutineHostName)->AddComponent<ModelAnimator>();
  scene.manager = scene.boot->AddComponent<QFModuleManagerAsync>();
  scene.boot->AddComponent<QFDBManager>();
  scene.boot->AddComponent<ApplicationPause>();
  scene.boot->AddComponent<DataSavingManager>();
  return scene;
}

}  // namespace Quenfold
