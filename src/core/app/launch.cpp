/*
 * Keeps two process-wide tables, variants and scenes by name, that registrations fill and a run's
 * set-up reads. An entry may be created by an addition before its owner registers, so the lookups
 * treat it as absent until its own hook is there. SceneBundle turns a scene's module names into a
 * bundle, moving the modules it needs out of the variant's bundle and creating the others.
 */
#include "core/app/launch.h"

#include <map>
#include <set>
#include <utility>

#include "core/app/qf_module_bundle.h"
#include "core/modules/module_registry.h"
#include "core/modules/qf_module.h"
#include "core/util/type_name.h"

namespace Quenfold {
namespace {

struct Scene {
  Launches::Install create;
  std::vector<std::string> modules;  // the classes' slugs

  void Add(const std::vector<Launches::Module>& classes) {
    for (const Launches::Module& module : classes) modules.push_back(ShortTypeName(module));
  }
};

struct Variant {
  Launches::Install own;
  std::vector<Launches::Install> additions;
  // Its own hooks, then the additions in the order they came.
  Launches::Install all;

  void Compose() {
    // The hooks are captured by copy, so a later change to own or additions shows only after
    // Compose runs again.
    all = [own = own, additions = additions](Launch& launch) {
      if (own) own(launch);
      for (const Launches::Install& addition : additions) addition(launch);
    };
  }
};

std::map<std::string, Variant, std::less<>>& Variants() {
  // A function-local static is built on first use, so registration objects at namespace scope can
  // reach it whatever order their files initialize in.
  static std::map<std::string, Variant, std::less<>> variants;
  return variants;
}

std::map<std::string, Scene, std::less<>>& Scenes() {
  static std::map<std::string, Scene, std::less<>> scenes;
  return scenes;
}

}  // namespace

void Launches::AddVariant(std::string name, Install install) {
  // Indexing reuses an entry that additions made earlier. Registering the name again replaces its
  // own hooks and keeps the additions.
  Variant& variant = Variants()[std::move(name)];
  variant.own = std::move(install);
  variant.Compose();
}

void Launches::AddToVariant(std::string name, Install install) {
  Variant& variant = Variants()[std::move(name)];
  variant.additions.push_back(std::move(install));
  variant.Compose();
}

const Launches::Install* Launches::FindVariant(std::string_view name) {
  auto found = Variants().find(name);
  // Additions for a variant that no flow registers make no variant.
  return found == Variants().end() || !found->second.own ? nullptr : &found->second.all;
}

void Launches::AddScene(std::string name, Install create, std::vector<Module> modules) {
  Scene& scene = Scenes()[std::move(name)];
  scene.create = std::move(create);
  // Names are appended, so modules added before the scene itself are kept; repeated names collapse
  // in SceneBundle's set.
  scene.Add(modules);
}

void Launches::AddSceneModules(std::string_view name, std::vector<Module> modules) {
  auto found = Scenes().find(name);
  Scene& scene = found != Scenes().end() ? found->second : Scenes()[std::string(name)];
  scene.Add(modules);
}

const Launches::Install* Launches::FindScene(std::string_view name) {
  auto found = Scenes().find(name);
  // Modules added for a scene that no feature registers make no scene.
  return found == Scenes().end() || !found->second.create ? nullptr : &found->second.create;
}

std::vector<std::string> Launches::SceneNames() {
  std::vector<std::string> names;
  for (const auto& [name, scene] : Scenes()) {
    if (scene.create) names.push_back(name);
  }
  return names;
}

std::unique_ptr<QFModuleBundle> Launches::SceneBundle(std::string_view scene, QFModuleBundle& variant) {
  std::set<std::string, std::less<>> wanted;
  if (auto found = Scenes().find(scene); found != Scenes().end()) {
    wanted.insert(found->second.modules.begin(), found->second.modules.end());
  }
  // The variant's module of a class, or one of its own made with the defaults.
  std::map<std::string, std::unique_ptr<QFModule>, std::less<>> made;
  auto find = [&](const std::string& name) -> QFModule* {
    for (const std::unique_ptr<QFModule>& module : variant.Modules()) {
      if (!module) continue;
      const QFModule& kind = *module;
      if (kind.Slug() == name || ShortTypeName(typeid(kind)) == name) return module.get();
    }
    auto& own = made[name];
    if (!own) own = ModuleRegistry::Create(name);
    return own.get();
  };
  // What the named modules need to have started first comes along.
  std::vector<std::string> queue(wanted.begin(), wanted.end());
  while (!queue.empty()) {
    const std::string name = queue.back();
    queue.pop_back();
    QFModule* module = find(name);
    if (module == nullptr) continue;
    for (const ModuleClass& dependency : module->GetDependencies()) {
      // A name is queued only when it is new to the set, so two modules that depend on each other
      // do not loop forever.
      if (wanted.insert(ShortTypeName(dependency)).second) queue.push_back(ShortTypeName(dependency));
    }
  }
  // Taking waits until the set is complete, because find still reads the variant's modules. If a
  // scene names A, A needs B and the variant holds only A, then A is moved out of the variant and
  // B, created in made, follows it.
  std::vector<std::unique_ptr<QFModule>> modules =
      variant.TakeModules([&wanted](const QFModule& module) {
        return wanted.contains(module.Slug()) || wanted.contains(ShortTypeName(typeid(module)));
      });
  for (auto& [name, module] : made) {
    if (module) modules.push_back(std::move(module));
  }
  return std::make_unique<QFModuleBundle>(variant.BundleSlug(), std::move(modules));
}

}  // namespace Quenfold
