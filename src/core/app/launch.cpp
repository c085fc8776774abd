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

// A variant's own hooks, the extensions later layers add, and the two run together.
struct Variant {
  Launches::Install install;
  std::vector<Launches::Install> extensions;
  Launches::Install run;

  void Compose() {
    run = [own = install, added = extensions](Launch& launch) {
      if (own) own(launch);
      for (const Launches::Install& extension : added) extension(launch);
    };
  }
};

std::map<std::string, Variant, std::less<>>& Variants() {
  static std::map<std::string, Variant, std::less<>> variants;
  return variants;
}

std::map<std::string, Scene, std::less<>>& Scenes() {
  static std::map<std::string, Scene, std::less<>> scenes;
  return scenes;
}

}  // namespace

void Launches::AddVariant(std::string name, Install install) {
  Variant& variant = Variants()[std::move(name)];
  variant.install = std::move(install);
  variant.Compose();
}

void Launches::ExtendVariant(std::string name, Install install) {
  Variant& variant = Variants()[std::move(name)];
  variant.extensions.push_back(std::move(install));
  variant.Compose();
}

const Launches::Install* Launches::FindVariant(std::string_view name) {
  auto found = Variants().find(name);
  // An extension alone names no variant.
  if (found == Variants().end() || !found->second.install) return nullptr;
  return &found->second.run;
}

void Launches::AddScene(std::string name, Install create, std::vector<Module> modules) {
  Scene& scene = Scenes()[std::move(name)];
  scene.create = std::move(create);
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
      if (module && (module->Slug() == name || ShortTypeName(typeid(*module)) == name)) return module.get();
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
      if (wanted.insert(ShortTypeName(dependency)).second) queue.push_back(ShortTypeName(dependency));
    }
  }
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
