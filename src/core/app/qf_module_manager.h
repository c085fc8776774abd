#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "core/modules/iqf_module_manager.h"
#include "core/modules/qf_module_channel.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class QFModule;
class SplitTestServerData;

// The boot scene's owner of the build's modules. At Start it checks the bundle, listens for
// remote property values, announces itself, answers module lookups and starts the modules;
// this base kind starts them all at once, in bundle order. Modules are closed when it is
// destroyed; when the game ends, after the whole scene has gone.
class QFModuleManager : public QFBehaviour, public IQFModuleManager {
 public:
  // Modules by slug, in the order of their first appearance in the bundle.
  class ModuleMap {
   public:
    QFModule* Find(const std::string& slug) const;
    // A later module of a slug already present replaces it and keeps its place.
    void Set(const std::string& slug, QFModule* module);
    // Another name the module is found by (its class, when its slug differs); not iterated.
    void SetAlias(const std::string& name, QFModule* module) { aliases_[name] = module; }
    std::size_t Count() const { return entries_.size(); }
    void Reserve(std::size_t n) { entries_.reserve(n); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

   private:
    std::vector<std::pair<std::string, QFModule*>> entries_;
    std::unordered_map<std::string, std::size_t> index_;
    std::unordered_map<std::string, QFModule*> aliases_;
  };

  static constexpr const char* kLogTag = "[QFModule]";

  QFModuleManager() = default;
  ~QFModuleManager() override;

  QFModule* FindModuleBySlug(const std::string& slug) override;
  QFModule* TryFindModuleBySlug(const std::string& slug) override;

  // Built from the bundle on the first call.
  const ModuleMap& GetAllModulesFromBuild();
  virtual void StartApp();
  void AtGetModuleManager(QFModuleChannel::GetModuleManager& message);
  // Applies a remote payload: a resource "<module slug>_<property name>", both in lower case with
  // the property's blanks as "_", overwrites that property.
  void OverwritePropertyValuesWithSplitTests(SplitTestServerData& newData);

  // The error that ended the start-up (no bundle, broken dependencies), for the app to report.
  // The engine logs it too, as the exception of Start.
  const std::optional<std::string>& StartupError() const { return startupError_; }

 protected:
  void Start() override;
  void OnDestroy() override;

  // Makes the module's manager object from its template under this component's object; false
  // when the module names no template.
  bool CreateManagerObject(QFModule& module);

 private:
  void CloseModules();

  ModuleMap modules;
  bool modulesBuilt_ = false;
  bool closed_ = false;
  std::optional<std::string> startupError_;
};

}  // namespace Quenfold
