/*
 * Reads a variant's module list from JSON into a bundle that owns its modules, and checks that the
 * list is consistent. LoadVariant checks the name, loads the text and hands it to FromJson, which
 * builds each entry through the module registry and then overwrites the defaults with the stored
 * fields. Bad input raises an exception that names the file and the place in it, and no bundle is
 * returned. CheckBundleIntegrity is a separate step that loading does not run.
 */
#include "core/app/qf_module_bundle.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "core/app/iresource_loader.h"
#include "core/modules/module_registry.h"
#include "core/modules/qf_module.h"
#include "core/util/exceptions.h"
#include "core/util/json.h"
#include "core/util/logger.h"
#include "core/util/type_name.h"
#include "platform/system/log_sink.h"
#include "platform/system/resources.h"

namespace Quenfold {
namespace {

[[noreturn]] void Malformed(std::string_view fileName, const std::string& detail) {
  throw Exception("Module bundle " + std::string(fileName) + " is malformed: " + detail);
}

// Numbers and booleans are accepted as their JSON spelling, so 3 gives "3" and true gives "true".
// Null, lists and objects are rejected.
std::string TextOf(const Json& value, std::string_view fileName, const std::string& where) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number() || value.is_boolean()) return value.dump();
  Malformed(fileName, where + " must be a text");
}

// Each property takes either a bare value or an object with an optional value and description.
// {"speed": 2} sets Value to "2", while {"speed": {"description": "x"}} leaves Value at its
// default. A name the module does not have is an error, so a misspelled key cannot pass unnoticed.
void ApplyProperties(QFModule& module, const Json& properties, std::string_view fileName,
                     const std::string& where) {
  if (!properties.is_object()) Malformed(fileName, where + ".properties must be an object");
  for (const auto& [name, stored] : properties.items()) {
    QFModuleProperty* property = module.GetPropertyByName(name);
    if (property == nullptr) {
      Malformed(fileName, where + " has no property \"" + name + "\"");
    }
    std::string field = where + ".properties." + name;
    if (stored.is_object()) {
      if (stored.contains("value")) property->Value = TextOf(stored["value"], fileName, field + ".value");
      if (stored.contains("description")) {
        property->Description = TextOf(stored["description"], fileName, field + ".description");
      }
    } else {
      property->Value = TextOf(stored, fileName, field);
    }
  }
}

}  // namespace

// The one reader of the fields a module stores with its asset, which the module lets nobody else
// write.
struct QFModuleBundleReader {
  static std::unique_ptr<QFModule> ModuleFrom(const Json& entry, std::string_view fileName, const std::string& where);
};

// Starts from the registry's default instance and overwrites only the fields the entry contains,
// so a missing key keeps the class's default. The where text, such as modules[2], grows with each
// nested field to make errors point at the exact spot.
std::unique_ptr<QFModule> QFModuleBundleReader::ModuleFrom(const Json& entry, std::string_view fileName,
                                                           const std::string& where) {
  if (!entry.is_object()) Malformed(fileName, where + " must be an object or null");
  if (!entry.contains("class") || !entry["class"].is_string()) {
    Malformed(fileName, where + " needs a \"class\"");
  }
  std::string className = entry["class"].get<std::string>();
  std::unique_ptr<QFModule> module = ModuleRegistry::Create(className);
  if (!module) Malformed(fileName, where + " names the unknown module class " + className);
  auto text = [&](const char* key, std::string& target) {
    if (entry.contains(key)) target = TextOf(entry[key], fileName, where + "." + key);
  };
  std::string assetName;
  text("name", assetName);
  // An empty name counts as no name and leaves the asset name as it was created.
  if (!assetName.empty()) module->SetAssetNameFromBundle(assetName);
  text("description", module->description_);
  text("managerFeatureSlug", module->managerFeatureSlug);
  text("managerResourceSlug", module->managerResourceSlug);
  if (entry.contains("isLoaded")) {
    if (!entry["isLoaded"].is_boolean()) Malformed(fileName, where + ".isLoaded must be true or false");
    module->isLoaded = entry["isLoaded"].get<bool>();
  }
  if (entry.contains("properties")) ApplyProperties(*module, entry["properties"], fileName, where);
  return module;
}

namespace {

bool IsVariantName(std::string_view name) {
  // Only ASCII letters, digits, "_" and "-" pass, so a name such as "../x" fails on its dots and
  // slash.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  });
}

}  // namespace

QFModuleBundle::QFModuleBundle() = default;
QFModuleBundle::QFModuleBundle(std::string slug, std::vector<std::unique_ptr<QFModule>> modules)
    : bundleSlug_(std::move(slug)), modules_(std::move(modules)) {}
QFModuleBundle::~QFModuleBundle() = default;

std::unique_ptr<QFModuleBundle> QFModuleBundle::LoadVariant(std::string_view variant) {
  std::string fileName = std::string(kResourceFolder) + std::string(variant) + ".json";
  // The variant comes from the command line; it must stay a plain file name.
  if (!IsVariantName(variant)) {
    // This check must come before LoadText, since the name becomes part of the path that is read.
    throw Exception(std::string(kNoBundleMessage) + " (" + fileName + ": not a variant name)");
  }
  std::optional<std::string> text = platform::Resources::LoadText(fileName);
  if (!text) throw Exception(std::string(kNoBundleMessage) + " (" + fileName + " not found)");
  return FromJson(*text, fileName);
}

std::unique_ptr<QFModuleBundle> QFModuleBundle::FromJson(std::string_view text,
                                                         std::string_view fileName) {
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // line turns into this bundle's own error.
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) Malformed(fileName, "not valid JSON");
  if (!root.is_object()) Malformed(fileName, "the top level must be an object");
  auto bundle = std::make_unique<QFModuleBundle>();
  if (root.contains("bundleSlug")) bundle->bundleSlug_ = TextOf(root["bundleSlug"], fileName, "bundleSlug");
  if (root.contains("modules")) {
    const Json& entries = root["modules"];
    if (!entries.is_array()) Malformed(fileName, "\"modules\" must be a list");
    for (std::size_t i = 0; i < entries.size(); ++i) {
      std::string where = "modules[" + std::to_string(i) + "]";
      if (entries[i].is_null()) {
        // A null entry keeps its place in the list; CheckBundleIntegrity reports it later.
        bundle->modules_.push_back(nullptr);
      } else {
        bundle->modules_.push_back(QFModuleBundleReader::ModuleFrom(entries[i], fileName, where));
      }
    }
  }
  return bundle;
}

QFModuleBundle& QFModuleBundle::GetBuildBundle() {
  // Current raises NullReferenceException when there is no loader; a loader without a bundle gives
  // the exception below instead.
  QFModuleBundle* bundle = IResourceLoader::Current().GetModuleBundle();
  if (bundle == nullptr) throw Exception(kNoBundleMessage);
  return *bundle;
}

void QFModuleBundle::SetBundleSlug(std::string slug) {
  // Runs before the assignment, so if it throws the bundle keeps its old slug.
  RejectChange();
  bundleSlug_ = std::move(slug);
}

void QFModuleBundle::SetModules(std::vector<std::unique_ptr<QFModule>> newModules) {
  RejectChange();
  modules_ = std::move(newModules);
}

// Moves the matching modules to the caller and leaves the others here, both in their old order.
// Null entries are never passed to keep and stay in the bundle.
std::vector<std::unique_ptr<QFModule>> QFModuleBundle::TakeModules(const std::function<bool(const QFModule&)>& keep) {
  std::vector<std::unique_ptr<QFModule>> taken, rest;
  for (std::unique_ptr<QFModule>& module : modules_) {
    (module && keep(*module) ? taken : rest).push_back(std::move(module));
  }
  modules_ = std::move(rest);
  return taken;
}

// Repairs as well as checks: a module whose slug came earlier is erased, while null entries and
// missing dependencies are only reported. Any of these makes the result false, so a bundle whose
// sole problem was a duplicate returns false once and true on the next call.
bool QFModuleBundle::CheckBundleIntegrity() {
  bool result = true;
  std::vector<std::string> seen;
  std::vector<std::string> classes;
  auto isSeen = [&seen](const std::string& slug) {
    return std::find(seen.begin(), seen.end(), slug) != seen.end();
  };
  for (std::size_t i = 0; i < modules_.size();) {
    if (!modules_[i]) {
      Logger::Warn("One module from  " + bundleSlug_ + " is null");
      result = false;
      ++i;
      continue;
    }
    std::string slug = modules_[i]->Slug();
    if (isSeen(slug)) {
      platform::LogSink::Write(platform::LogLevel::Error,
                               "Module Bundle " + bundleSlug_ + " contains a duplicate Module " + slug);
      modules_.erase(modules_.begin() + static_cast<std::ptrdiff_t>(i));
      result = false;
      // The index stays put because erase shifted the next module into it: with slugs A, A, B,
      // erasing index 1 puts B there.
      continue;
    }
    seen.push_back(std::move(slug));
    // A module that answers to another slug still meets a dependency on its own class.
    const QFModule& kind = *modules_[i];
    // The class name is recorded only when no slug seen so far equals it, this module's own slug
    // included.
    if (std::string type = ShortTypeName(typeid(kind)); !isSeen(type)) classes.push_back(std::move(type));
    ++i;
  }
  // Dependencies need a second pass, since a module may depend on one listed after it.
  for (const auto& module : modules_) {
    if (!module) {
      result = false;
      continue;
    }
    auto declared = module->GetDependenciesSlugs();
    if (!declared) continue;
    for (const ModuleClass& dependency : *declared) {
      const std::string& className = ShortTypeName(dependency);
      if (isSeen(className) || std::find(classes.begin(), classes.end(), className) != classes.end()) continue;
      platform::LogSink::Write(platform::LogLevel::Error,
                               "Module Bundle " + bundleSlug_ + " must contain the module " + className +
                                   " because  " + module->Slug() + " needs it");
      result = false;
    }
  }
  return result;
}

}  // namespace Quenfold
