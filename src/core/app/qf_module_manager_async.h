#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "core/app/qf_module_manager.h"
#include "platform/frame/routine.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

// The boot scene's module manager: orders the modules by their dependencies, starts them over
// several frames and reports progress; when every module has reported it switches on the objects
// waiting for the modules and publishes QFModuleChannel.ModulesLoadFinished.
//
// A module whose start throws is logged and counted as failed, so loading still ends, and a
// report it sends later is ignored; an empty bundle finishes at once. Ordering fails only when a
// whole round over the modules still waiting places none of them (a cycle or a missing required
// dependency); the message names them.
class QFModuleManagerAsync : public QFModuleManager {
 public:
  enum class ModuleLoadState { NONE = 0, LOADING = 1, LOADED = 2, LOADED_FAILED = 3 };

  static constexpr const char* kTimingLabel = "QFModuleManagerAsync.LoadModules";
  static constexpr const char* kUnresolvedMessage =
      "[QFModule] Couldn't resolve modules at load (runtime)! Too many passes";

  void StartApp() override;
  bool DidFailAnyModuleLoad() const;

  // The modules in load order, once ordered.
  const std::vector<QFModule*>& LoadQueue() const { return loadQueue; }
  // NONE for a module that is not queued.
  ModuleLoadState StateOf(const QFModule& module) const;

  std::vector<platform::Handle<platform::SceneObject>> objectToEnableAfterModulesLoad;
  std::vector<platform::Handle<platform::SceneObject>> debugObjectToEnableAfterModulesLoad;

 private:
  void PrepareModules();
  [[noreturn]] void FailUnresolved(const std::vector<QFModule*>& remaining);
  int GetDependencyIndexInQueue(ModuleClass dependency) const;
  const std::vector<ModuleClass>& DependenciesOf(const QFModule& module) const;
  platform::Routine LoadModulesAsync();
  bool LoadModule(QFModule& module);
  void OnModuleLoaded(QFModule& module, bool success);
  void OnAllModulesLoaded();
  void ReportProgress(int percent);

  std::unordered_map<ModuleClass, ModuleLoadState> loadedModules;
  std::unordered_map<ModuleClass, std::vector<ModuleClass>> moduleDependencies;
  std::vector<QFModule*> loadQueue;
  int currentModuleLoadCount = 0;
  std::vector<QFModule*> waitingForDependenciesQueue;
};

}  // namespace Quenfold
