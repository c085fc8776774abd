/*
 * Orders the modules by their dependencies and starts them across frames. PrepareModules builds
 * the dependency table and loadQueue; LoadModulesAsync then starts the modules without
 * dependencies, and the reports they send through OnReady reach OnModuleLoaded, which starts those
 * waiting for them. Each start goes through LoadModule, and the class-keyed state map keeps a
 * waiting module from being started twice. Loading ends when the number of reports equals the
 * queue's length.
 */
#include "core/app/qf_module_manager_async.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/bus/event_bus.h"
#include "core/modules/qf_module.h"
#include "core/modules/qf_module_channel.h"
#include "core/util/logger.h"
#include "core/util/type_name.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/system/log_sink.h"

namespace Quenfold {
namespace {

// typeid on a reference yields the concrete class. The dependency and state tables are keyed by
// it, so they tell modules apart by class and not by slug.
ModuleClass ClassOf(const QFModule& module) { return typeid(module); }

void InfoLine(const std::string& text) { platform::LogSink::Write(platform::LogLevel::Info, text); }

}  // namespace

void QFModuleManagerAsync::StartApp() {
  Logger::TimingStart(kTimingLabel);
  GetAllModulesFromBuild();
  eventBus->Publish(QFModuleChannel::ModulesLoadStarted());
  // Throws when no order exists, before any module has started; Start keeps the message for
  // StartupError.
  PrepareModules();
  StartRoutine(LoadModulesAsync());
}

const std::vector<ModuleClass>& QFModuleManagerAsync::DependenciesOf(const QFModule& module) const {
  return moduleDependencies.at(ClassOf(module));
}

void QFModuleManagerAsync::PrepareModules() {
  const ModuleMap& map = GetAllModulesFromBuild();
  loadQueue.clear();
  loadedModules.clear();
  moduleDependencies.clear();

  // Each module's effective dependencies: the required ones as declared, then every module of
  // the build it accepts as optional, in map order.
  for (const auto& [slug, module] : map) {
    std::vector<ModuleClass> dependencies = module->GetDependencies();
    if (!module->GetOptionalDependencies().empty()) {
      for (const auto& [otherSlug, other] : map) {
        if (module->HasOptionalDependency(*other)) dependencies.push_back(ClassOf(*other));
      }
    }
    moduleDependencies[ClassOf(*module)] = std::move(dependencies);
  }

  for (const auto& [slug, module] : map) {
    if (!DependenciesOf(*module).empty()) continue;
    loadedModules[ClassOf(*module)] = ModuleLoadState::NONE;
    loadQueue.push_back(module);
  }

  std::vector<QFModule*> remaining;
  for (const auto& [slug, module] : map) {
    if (DependenciesOf(*module).empty()) continue;
    if (module->HasDependency(*module)) {
      throw Exception("[QFModule] " + module->AssetName() + " cannot depend on self!");
    }
    // Only direct pairs are caught here. A ring such as A to B to C to A passes and is reported by
    // the round check below.
    for (const auto& [otherSlug, other] : map) {
      if (other == module) continue;
      if (module->HasDependency(*other) && other->HasDependency(*module)) {
        throw Exception("[QFModule] Circular dependency found! " + module->AssetName() + " <-> " +
                        other->AssetName());
      }
    }
    remaining.push_back(module);
  }

  // Place each waiting module right after the last of its dependencies, walking the waiting
  // ones round and round. A whole round that places nothing means no order exists.
  std::size_t cursor = 0;
  std::size_t deferralsSincePlacement = 0;
  while (!remaining.empty()) {
    QFModule* module = remaining[cursor];
    int last = -1;
    bool ready = true;
    for (const ModuleClass& dependency : DependenciesOf(*module)) {
      int index = GetDependencyIndexInQueue(dependency);
      // A dependency that is not queued yet, whether still waiting or absent from the build,
      // defers the module to a later turn.
      if (index < 0) {
        ready = false;
        break;
      }
      last = std::max(last, index);
    }
    if (!ready) {
      ++deferralsSincePlacement;
      // Counts deferrals since the last placement. With three modules waiting, three in a row mean
      // that none could be placed, and as the queue has not changed, another round would not help.
      if (deferralsSincePlacement >= remaining.size()) FailUnresolved(remaining);
      cursor = (cursor + 1) % remaining.size();
      continue;
    }
    // With a queue of A, B and a module C that needs A, last is 0 and C goes in at 1, giving A, C,
    // B. Insertion keeps the order of those already queued, so earlier placements stay valid.
    loadQueue.insert(loadQueue.begin() + (last + 1), module);
    loadedModules[ClassOf(*module)] = ModuleLoadState::NONE;
    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(cursor));
    // Erasing moves the next module under the cursor, so it wraps only when it has run past the
    // end.
    if (cursor >= remaining.size()) cursor = 0;
    deferralsSincePlacement = 0;
  }
}

void QFModuleManagerAsync::FailUnresolved(const std::vector<QFModule*>& remaining) {
  InfoLine("Load queue:");
  for (QFModule* queued : loadQueue) InfoLine(ShortTypeName(ClassOf(*queued)) + " " + queued->AssetName());
  InfoLine("Remaining modules:");
  for (QFModule* waiting : remaining) InfoLine(ShortTypeName(ClassOf(*waiting)) + " " + waiting->AssetName());

  std::string unresolved;
  for (QFModule* waiting : remaining) {
    std::string missing;
    for (const ModuleClass& dependency : DependenciesOf(*waiting)) {
      // Lists what is not queued, including dependencies that are themselves waiting. If B needs
      // an absent X and C needs B, the text says that B waits for X and C waits for B.
      if (GetDependencyIndexInQueue(dependency) >= 0) continue;
      if (!missing.empty()) missing += ", ";
      missing += ShortTypeName(dependency);
    }
    if (!unresolved.empty()) unresolved += "; ";
    unresolved += waiting->Slug() + " waits for " + missing;
  }
  throw Exception(std::string(kUnresolvedMessage) + ": " + unresolved);
}

int QFModuleManagerAsync::GetDependencyIndexInQueue(ModuleClass dependency) const {
  for (std::size_t i = 0; i < loadQueue.size(); ++i) {
    // Compares exact classes: a module derived from the wanted class does not count.
    if (ClassOf(*loadQueue[i]) == dependency) return static_cast<int>(i);
  }
  return -1;
}

platform::Routine QFModuleManagerAsync::LoadModulesAsync() {
  if (loadQueue.empty()) {
    // Nothing to wait for: loading is over at once, or the splash screen would wait forever.
    ReportProgress(100);
    OnAllModulesLoaded();
    co_return;
  }
  // Filled before any start, because a module may report from inside AtStartApp and OnModuleLoaded
  // then walks this list at once.
  waitingForDependenciesQueue.clear();
  for (QFModule* module : loadQueue) {
    if (!DependenciesOf(*module).empty()) waitingForDependenciesQueue.push_back(module);
  }
  for (std::size_t i = 0; i < loadQueue.size(); ++i) {
    QFModule& module = *loadQueue[i];
    if (!DependenciesOf(module).empty()) {
      // Started by the reports of its dependencies.
      co_await platform::NextFrame();
      continue;
    }
    if (LoadModule(module)) co_await platform::NextFrame();
  }
}

bool QFModuleManagerAsync::LoadModule(QFModule& module) {
  // Set before AtStartApp so that a nested OnModuleLoaded sees the module as started and does not
  // start it again.
  loadedModules[ClassOf(module)] = ModuleLoadState::LOADING;
  // The module may report long after this manager is gone; such a report is dropped.
  module.OnReady = [this, &module, alive = Liveness()](bool success) {
    if (alive && *alive) OnModuleLoaded(module, success);
  };
  InfoLine(std::string(kLogTag) + " Loading " + FullTypeName(ClassOf(module)));
  bool threw = false;
  try {
    module.AtStartApp();
  } catch (const std::exception& error) {
    Logger::Error(std::string(kLogTag) + " " + FullTypeName(ClassOf(module)) + " failed to start: " + error.what());
    threw = true;
  }
  if (threw) {
    // Counted as failed so that loading still ends, unless it already reported. A report the
    // module sends after that (from a manager it started before throwing) must not count again.
    if (StateOf(module) == ModuleLoadState::LOADING) {
      module.OnReady = nullptr;
      OnModuleLoaded(module, false);
    }
    return false;
  }
  try {
    return CreateManagerObject(module);
  } catch (const std::exception& error) {
    Logger::Error(std::string(kLogTag) + " " + FullTypeName(ClassOf(module)) +
                  " manager object failed: " + error.what());
    return false;
  }
}

void QFModuleManagerAsync::OnModuleLoaded(QFModule& module, bool success) {
  ++currentModuleLoadCount;
  loadedModules[ClassOf(module)] = success ? ModuleLoadState::LOADED : ModuleLoadState::LOADED_FAILED;
  InfoLine(std::string(kLogTag) + " " + FullTypeName(ClassOf(module)) + " status success: " +
           (success ? "True" : "False"));
  int total = static_cast<int>(loadQueue.size());
  // Integer division rounds down: with three modules the reports give 33, 66 and 100.
  ReportProgress(total == 0 ? 0 : currentModuleLoadCount * 100 / total);
  if (currentModuleLoadCount == total) {
    OnAllModulesLoaded();
    return;
  }
  // Start waiting modules in queue order, but none behind the first one not yet ready.
  bool mayStart = true;
  // A module started here can report at once and re-enter this method; the state check then skips
  // whatever the inner call has started. If B and D need the finished A while C between them needs
  // a module still loading, B starts and D is held back with C.
  for (QFModule* waiting : waitingForDependenciesQueue) {
    if (StateOf(*waiting) != ModuleLoadState::NONE) continue;
    for (const ModuleClass& dependency : DependenciesOf(*waiting)) {
      // A failed dependency counts as finished, so one failure does not block the modules behind
      // it.
      auto state = loadedModules.find(dependency);
      if (state == loadedModules.end() ||
          (state->second != ModuleLoadState::LOADED && state->second != ModuleLoadState::LOADED_FAILED)) {
        mayStart = false;
      }
    }
    if (mayStart) LoadModule(*waiting);
  }
}

void QFModuleManagerAsync::OnAllModulesLoaded() {
  for (auto& object : objectToEnableAfterModulesLoad) {
    if (platform::SceneObject* o = object.Get()) o->SetActive(true);
  }
  if (platform::Application::IsDebugBuild()) {
    for (auto& object : debugObjectToEnableAfterModulesLoad) {
      if (platform::SceneObject* o = object.Get()) o->SetActive(true);
    }
  }
  Logger::TimingEnd(kTimingLabel);
  // Published after the objects are switched on, so they are already active when listeners run.
  eventBus->Publish(QFModuleChannel::ModulesLoadFinished());
}

void QFModuleManagerAsync::ReportProgress(int percent) {
  eventBus->Publish(QFModuleChannel::ModulesLoadProgressUpdate(percent));
}

bool QFModuleManagerAsync::DidFailAnyModuleLoad() const {
  // Can turn true while loading is still going on; before any report it is false.
  return std::any_of(loadedModules.begin(), loadedModules.end(),
                     [](const auto& entry) { return entry.second == ModuleLoadState::LOADED_FAILED; });
}

QFModuleManagerAsync::ModuleLoadState QFModuleManagerAsync::StateOf(const QFModule& module) const {
  auto it = loadedModules.find(ClassOf(module));
  return it == loadedModules.end() ? ModuleLoadState::NONE : it->second;
}

}  // namespace Quenfold
