/*
 * Starts and closes the build's modules and finds them by name. Start checks the bundle,
 * subscribes to the bus and then calls StartApp, which subclasses may override; OnDestroy
 * withdraws the announcement and has the modules closed. Lookups, start-up and remote property
 * values share one map, filled on the first GetAllModulesFromBuild call. The map holds raw
 * pointers while the bundle owns the modules, so the bundle must outlive the map's use.
 */
#include "core/app/qf_module_manager.h"

#include <algorithm>

#include "core/app/iresource_loader.h"
#include "core/app/qf_module_bundle.h"
#include "core/base/qf_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/qf_module.h"
#include "core/modules/split_test_server_data.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "core/util/type_name.h"
#include "net/split_test_channel.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"

namespace Quenfold {

// --- ModuleMap -------------------------------------------------------------------------------

QFModule* QFModuleManager::ModuleMap::Find(const std::string& slug) const {
  // A slug wins over an alias: a class name is tried only when no module has that text as its
  // slug.
  if (auto it = index_.find(slug); it != index_.end()) return entries_[it->second].second;
  auto alias = aliases_.find(slug);
  return alias == aliases_.end() ? nullptr : alias->second;
}

void QFModuleManager::ModuleMap::Set(const std::string& slug, QFModule* module) {
  // The index stores positions, so a repeated slug swaps the pointer without moving the entry.
  // Setting a, b and then a again leaves a at 0 with the new module and b at 1.
  auto [it, added] = index_.try_emplace(slug, entries_.size());
  if (added) {
    entries_.emplace_back(slug, module);
  } else {
    entries_[it->second].second = module;
  }
}

// --- QFModuleManager -------------------------------------------------------------------------

QFModuleManager::~QFModuleManager() {
  QFBehaviour::ForgetModuleManager(this);
  QFModel::ForgetModuleManager(this);
}

void QFModuleManager::Start() {
  QFBehaviour::Start();
  try {
    // The check removes duplicate modules from the bundle, so it has to come before the map takes
    // raw pointers to them.
    QFModuleBundle::GetBuildBundle().CheckBundleIntegrity();
    eventBus->AddListener<SplitTestChannel::SplitTestDataUpdate>(
        this, [this](SplitTestChannel::SplitTestDataUpdate& update) {
          if (update.data) OverwritePropertyValuesWithSplitTests(*update.data);
        });
    eventBus->Publish(std::make_shared<StickyChannel::ProviderRequestAsync<QFModuleManager>>(this));
    // Subscribed before StartApp so that a module asking for the manager while it starts can get
    // an answer.
    eventBus->AddListener<QFModuleChannel::GetModuleManager>(
        this, [this](QFModuleChannel::GetModuleManager& request) { AtGetModuleManager(request); });
    StartApp();
  } catch (const std::exception& error) {
    startupError_ = error.what();
    throw;
  }
}

void QFModuleManager::OnDestroy() {
  if (closed_) return;
  closed_ = true;
  // A later subscriber must not be handed a manager that is gone.
  if (eventBus != nullptr) eventBus->RemoveStickyEvents<StickyChannel::ProviderRequestAsync<QFModuleManager>>();
  if (!modulesBuilt_) return;
  for (const auto& [slug, module] : modules) module->OnReady = nullptr;
  // When the game ends, the rounds, boards and everything else that uses the modules go first:
  // the modules close after every OnDestroy of the scene.
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  if (engine != nullptr) {
    engine->AfterSceneCallbacks([this] { CloseModules(); });
  } else {
    CloseModules();
  }
}

void QFModuleManager::CloseModules() {
  try {
    // Iteration covers the slugs and not the aliases, so a module that also has an alias is closed
    // once.
    for (const auto& [slug, module] : modules) module->AtCloseApp();
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
}

QFModule* QFModuleManager::FindModuleBySlug(const std::string& slug) {
  QFModule* module = GetAllModulesFromBuild().Find(slug);
  if (module == nullptr) Logger::Error("Module " + slug + " requested, but is not in build");
  return module;
}

QFModule* QFModuleManager::TryFindModuleBySlug(const std::string& slug) {
  return GetAllModulesFromBuild().Find(slug);
}

const QFModuleManager::ModuleMap& QFModuleManager::GetAllModulesFromBuild() {
  // The flag is set only after the loop, so when GetBuildBundle raises its error the next call
  // tries again.
  if (!modulesBuilt_) {
    const auto& entries = QFModuleBundle::GetBuildBundle().Modules();
    modules.Reserve(entries.size());
    for (const auto& module : entries) {
      if (!module) continue;
      const std::string slug = module->Slug();
      modules.Set(slug, module.get());
      // typeid on a reference gives the concrete class. If a class MagicQFModule has the slug
      // Magic, both names find it; a class name equal to the slug needs no alias.
      const QFModule& kind = *module;
      if (std::string type = ShortTypeName(typeid(kind)); type != slug) modules.SetAlias(type, module.get());
    }
    modulesBuilt_ = true;
  }
  return modules;
}

void QFModuleManager::StartApp() {
  for (const auto& [slug, module] : GetAllModulesFromBuild()) {
    // The try sits inside the loop, so one module's failure is logged and the next still starts. A
    // throw from AtStartApp also skips that module's manager object.
    try {
      module->AtStartApp();
      CreateManagerObject(*module);
    } catch (const std::exception& error) {
      Logger::Error("Starting module " + slug + " failed: " + error.what());
    }
  }
}

bool QFModuleManager::CreateManagerObject(QFModule& module) {
  if (module.managerFeatureSlug.empty() || module.managerResourceSlug.empty()) return false;
  const FeatureSkinElementSlugs slugs(module.managerFeatureSlug, module.managerResourceSlug);
  platform::AssetRef asset = IResourceLoader::Current().GetAsset(slugs);
  auto manager = std::dynamic_pointer_cast<const platform::TemplateAsset>(asset);
  if (manager == nullptr) throw Exception("No manager template at " + slugs.ToString());
  if (manager->Instantiate(GetSceneObject()) == nullptr) {
    throw Exception("Template " + manager->Name() + " built no object");
  }
  return true;
}

void QFModuleManager::AtGetModuleManager(QFModuleChannel::GetModuleManager& message) {
  message.SetModuleManager(this);
}

void QFModuleManager::OverwritePropertyValuesWithSplitTests(SplitTestServerData& newData) {
  for (const std::string& resourceName : newData.GetAllResourceNames()) {
    // Each resource has its own try: a name without an underscore is logged and the rest of the
    // payload is still applied.
    try {
      // Splits at the first underscore only: magic_install_quantity gives the module magic and the
      // property install_quantity. A property named Install Quantity is lowered and its blank
      // becomes an underscore before the comparison, so it matches.
      std::size_t split = resourceName.find('_');
      if (split == std::string::npos) {
        throw ArgumentException("Remote value " + resourceName + " names no module and property");
      }
      std::string modulePart = resourceName.substr(0, split);
      std::string propertyPart = resourceName.substr(split + 1);
      SplitTestResource* resource = newData.GetValueFor(resourceName);
      // An empty remote value leaves the property as it is.
      if (resource == nullptr || resource->IsNullOrEmpty()) continue;
      for (const auto& [slug, module] : GetAllModulesFromBuild()) {
        if (InvariantText::ToLower(slug) != modulePart) continue;
        for (QFModuleProperty* property : module->GetAllProperties()) {
          std::string key = InvariantText::ToLower(property->Name());
          std::replace(key.begin(), key.end(), ' ', '_');
          if (key != propertyPart) continue;
          Log("QFModuleManager", "Found a split test resource that matches a module name and a property" +
                                     slug + "." + property->Name());
          property->OverwriteValue(resource->AsString());
        }
      }
    } catch (const std::exception& error) {
      Logger::Exception(error);
    }
  }
}

}  // namespace Quenfold
