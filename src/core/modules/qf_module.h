#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "core/config/config_base.h"
#include "core/modules/qf_module_property.h"

namespace Quenfold {

// A module class, as named in dependency lists.
using ModuleClass = std::type_index;

// The configuration asset of one feature: its tunable properties, the modules that must start
// before it, and the start of its manager. A build holds at most one module per class; a module
// is known by its slug, the short name of its class (which must contain no "_", since remote keys
// are split at the first one).
class QFModule : public ConfigBase {
 private:
  // Filled by the property members as they are made, so it comes before them.
  std::vector<QFModuleProperty*> declaredProperties_;

 public:
  static constexpr const char* KEY_ENABLED = "ENABLED";

  QFModule(const QFModule&) = delete;
  QFModule& operator=(const QFModule&) = delete;

  virtual std::string Slug() const;
  // Starts the feature; reports the end with ModuleLoaded, at once or on a later frame.
  virtual void AtStartApp() { ModuleLoaded(true); }
  virtual void AtCloseApp() {}
  // Read only by the bundle check; none by default.
  virtual std::optional<std::vector<ModuleClass>> GetDependenciesSlugs() const { return std::nullopt; }
  // Modules that must have finished starting first.
  virtual std::vector<ModuleClass> GetDependencies() const { return {}; }
  // Modules that start first when the build has them.
  virtual std::vector<ModuleClass> GetOptionalDependencies() const { return {}; }

  const std::string& Description() const { return description_; }
  // Refuses: the description is stored with the asset, and the bundle reader fills it.
  void SetDescription(std::string value);

  // The remote override key of a property: "magicqfmodule_install_quantity".
  std::string GetSplitTestKeyFor(const QFModuleProperty& property) const;
  std::string GetSplitTestKeyFor(std::string_view propertyName) const;

  // Every property member whose type is exactly QFModuleProperty, the inherited "ENABLED"
  // first. Built on the first call and kept.
  const std::vector<QFModuleProperty*>& GetAllProperties();
  // Case-sensitive; nullptr when none.
  QFModuleProperty* GetPropertyByName(std::string_view name);

  // Reports the end of the module's start-up to whoever set OnReady.
  void ModuleLoaded(bool success);

  bool HasDependency(const QFModule& module) const;
  bool HasOptionalDependency(const QFModule& module) const;

  // The name of the module's asset as stored with the build; the slug unless the bundle names it.
  std::string AssetName() const { return assetName_.empty() ? Slug() : assetName_; }
  void SetAssetNameFromBundle(std::string name) { assetName_ = std::move(name); }

  // Stored with the asset for the authors' tools; the framework neither reads nor writes them.
  bool isLoaded = false;
  std::vector<ModuleClass> availableDependencies;
  std::function<void(bool success)> OnReady;
  QFModuleProperty enabled{this, KEY_ENABLED, "TRUE"};
  std::string managerFeatureSlug;
  std::string managerResourceSlug;

 protected:
  QFModule() = default;

 private:
  friend class QFModuleProperty;
  // Fills the stored fields from the module's entry in its bundle file.
  friend struct QFModuleBundleReader;
  void RegisterProperty(QFModuleProperty* property) { declaredProperties_.push_back(property); }

  std::optional<std::vector<QFModuleProperty*>> allProperties;
  std::string assetName_;
  std::string description_ = "noname";
};

// The marker type of the authors' module menu; it has no members.
class QFModuleMenuOption {};

template <class T>
ModuleClass ModuleClassOf() {
  return typeid(T);
}

}  // namespace Quenfold
