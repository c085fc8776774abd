/*
 * Starts and closes the objects behind the floors and items, and chooses which office type is
 * used. The creation callback is kept in a static function object that has to be filled before
 * AtStartApp runs, which passes it this module; AtCloseApp then destroys the objects the module
 * owns.
 */
#include "orlun/level/orlun_level_qf_module_master.h"

#include "core/modules/module_registry.h"
#include "core/util/logger.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"

namespace Quenfold {

namespace {

const ModuleRegistration<OrlunLevelQFModuleMaster> orlunLevelQfModuleMasterRegistration;
const ModuleRegistration<OrlunAnimationModalQFModule> animationModalRegistration;

}  // namespace

std::vector<ModuleClass> OrlunLevelQFModuleMaster::GetDependencies() const {
  // The dashboard events and leaderboards are not built yet; their modules join this list then.
  return {};
}

std::function<void(OrlunLevelQFModuleMaster&)>& OrlunLevelQFModuleMaster::CreateObjects() {
  static std::function<void(OrlunLevelQFModuleMaster&)> create;
  return create;
}

platform::Handle<platform::SceneObject>& OrlunLevelQFModuleMaster::CollectionSelector() {
  static platform::Handle<platform::SceneObject> panel;
  return panel;
}

void OrlunLevelQFModuleMaster::SetCollectionSelector(platform::SceneObject* panel) { CollectionSelector() = panel; }

bool OrlunLevelQFModuleMaster::IsInFloorGeneratorScene() const {
  // Release builds stop at the first test, so a panel in the scene cannot change the office type
  // there.
  return platform::Application::IsDebugBuild() && CollectionSelector().Get() != nullptr;
}

std::string OrlunLevelQFModuleMaster::OfficeType() const {
  return IsInFloorGeneratorScene() ? std::string(kEventsOfficeType) : orlun_manager_office_type.AsString();
}

void OrlunLevelQFModuleMaster::AtStartApp() {
  // Calling an empty std::function throws, hence the test. The module reports itself loaded even
  // when no callback was set.
  if (CreateObjects()) CreateObjects()(*this);
  ModuleLoaded(true);
}

void OrlunLevelQFModuleMaster::AtCloseApp() {
  // The history and item storage hear the office's messages, so they go first.
  orlunUnlockingHistoryManager.reset();
  orlunItemStorage.reset();
  orlunManager.reset();
}

}  // namespace Quenfold
