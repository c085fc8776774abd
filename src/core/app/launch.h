#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Quenfold {

class QFModuleBundle;

// What the command line asks of a run besides its frames and its window: the variant, or a
// development scene and the numbers it stands on.
struct LaunchOptions {
  std::string variant;
  std::optional<std::string> scene;
  std::int32_t deal = 1;
  std::int32_t floor = 1;
  std::int32_t seed = 4242;
  float climbEvery = 0.0f;
};

// One run being set up before its first frame, handed to the variant or the scene that opens it.
class Launch {
 public:
  using Line = std::function<void(const std::string& line)>;

  Launch(const LaunchOptions& options, Line report) : options(options), report_(std::move(report)) {}

  // One line of the run's report on the standard output, by which a run without a window can be
  // followed.
  void Report(const std::string& line) const {
    if (report_) report_(line);
  }
  // Keeps the object (a report, a listener) for as long as the run.
  void Keep(std::shared_ptr<void> object) { kept_.push_back(std::move(object)); }

  const LaunchOptions& options;

 private:
  Line report_;
  std::vector<std::shared_ptr<void>> kept_;
};

// The variants and the development scenes a build can open. Each registers next to its own flow,
// as modules and nodes do, so the game's entry point names none of them:
//   const VariantRegistration orlun{"orlun", InstallOrlun};
//   const SceneRegistration scene{"board-test", CreateBoardTestScene, {typeid(KlondikeCardRulesQFModule)}};
class Launches {
 public:
  using Install = std::function<void(Launch& launch)>;
  // A module class, as ModuleClassOf<T>() gives it.
  using Module = std::type_index;

  // A variant's hooks, installed after the boot object holds its bundle and before the modules
  // are set to start (so its flow hears them load).
  static void AddVariant(std::string name, Install install);
  // What a later layer adds to a variant's boot, run after the variant's own hooks in the order
  // the extensions registered.
  static void ExtendVariant(std::string name, Install install);
  static const Install* FindVariant(std::string_view name);

  // A scene is made once the game's services are in place. It boots only the modules it names
  // (with the variant's settings where the variant lists them) and the modules those depend on,
  // never the variant's whole bundle. Names added to a scene not registered yet wait for it.
  static void AddScene(std::string name, Install create, std::vector<Module> modules = {});
  static void AddSceneModules(std::string_view name, std::vector<Module> modules);
  static const Install* FindScene(std::string_view name);
  // In the order of their names.
  static std::vector<std::string> SceneNames();

  // The modules of the variant's bundle that the scene runs: the ones it names and their
  // dependencies, in the variant's order, then those the variant lacks, made with their defaults.
  static std::unique_ptr<QFModuleBundle> SceneBundle(std::string_view scene, QFModuleBundle& variant);
};

struct VariantRegistration {
  VariantRegistration(std::string name, Launches::Install install) {
    Launches::AddVariant(std::move(name), std::move(install));
  }
};

// What a later layer adds to a variant's boot (the classic game screen of the tournament variant).
struct VariantExtensionRegistration {
  VariantExtensionRegistration(std::string name, Launches::Install install) {
    Launches::ExtendVariant(std::move(name), std::move(install));
  }
};

// Modules that a later layer adds to a scene made below it (the board test scene's scoring).
struct SceneModulesRegistration {
  SceneModulesRegistration(std::string_view scene, std::vector<Launches::Module> modules) {
    Launches::AddSceneModules(scene, std::move(modules));
  }
};

struct SceneRegistration {
  SceneRegistration(std::string name, Launches::Install create, std::vector<Launches::Module> modules = {}) {
    Launches::AddScene(std::move(name), std::move(create), std::move(modules));
  }
};

}  // namespace Quenfold
