#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/config_base.h"

namespace Quenfold {

class QFModule;

// The modules of one build, in the order the authors listed them; an entry may be empty. Read
// from resources/modules/<variant>.json:
//   { "bundleSlug": "orlun",
//     "modules": [ { "class": "MagicQFModule", "name": "MagicModule", "description": "...",
//                    "managerFeatureSlug": "magic", "managerResourceSlug": "MagicManager",
//                    "properties": { "install_quantity": "3",
//                                    "ENABLED": { "value": "TRUE", "description": "..." } } },
//                  null ] }
class QFModuleBundle : public ConfigBase {
 public:
  static constexpr const char* currentBundleResourcesPath = "QFModuleBundle";
  static constexpr const char* kNoBundleMessage = "No current QFModule in build, something is wrong!!";
  static constexpr const char* kResourceFolder = "modules/";

  QFModuleBundle();
  // A bundle of these modules, as its file would list them.
  QFModuleBundle(std::string slug, std::vector<std::unique_ptr<QFModule>> modules);
  ~QFModuleBundle() override;
  QFModuleBundle(const QFModuleBundle&) = delete;
  QFModuleBundle& operator=(const QFModuleBundle&) = delete;

  // The bundle of resources/modules/<variant>.json. A missing file raises the no-bundle error;
  // a malformed one, or one naming an unknown module class or property, raises an error naming
  // the file.
  static std::unique_ptr<QFModuleBundle> LoadVariant(std::string_view variant);
  // The same from text; `fileName` names the source in errors.
  static std::unique_ptr<QFModuleBundle> FromJson(std::string_view text, std::string_view fileName);

  // The bundle the scene's resource loader holds; raises the no-bundle error without one.
  static QFModuleBundle& GetBuildBundle();

  const std::string& BundleSlug() const { return bundleSlug_; }
  // Both setters refuse: a bundle is what its file or its constructor made it.
  void SetBundleSlug(std::string slug);
  const std::vector<std::unique_ptr<QFModule>>& Modules() const { return modules_; }
  void SetModules(std::vector<std::unique_ptr<QFModule>> newModules);
  // The modules `keep` accepts, moved out of this bundle in its order (a development scene runs a
  // part of its variant's modules).
  std::vector<std::unique_ptr<QFModule>> TakeModules(const std::function<bool(const QFModule&)>& keep);

  // Logs empty entries, duplicate classes (the later one is removed) and classes named by
  // GetDependenciesSlugs that the bundle lacks; true when nothing was found.
  bool CheckBundleIntegrity();

 private:
  std::string bundleSlug_ = "noname";
  std::vector<std::unique_ptr<QFModule>> modules_;
};

}  // namespace Quenfold
