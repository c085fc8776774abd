#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/asset.h"

namespace platform {

class SceneObject;
class TemplateAsset;

// Named object templates ("prefabs"). A factory builds a new object tree under the parent it is
// given and returns its top object. Features register their factories at start-up.
class TemplateRegistry {
 public:
  using Factory = std::function<SceneObject*(SceneObject* parent)>;

  static void Register(std::string name, Factory factory);  // replaces one of the same name
  static void Unregister(std::string_view name);
  static bool Has(std::string_view name);
  static std::vector<std::string> Names();  // in registration order
  // A new instance under `parent` (the engine's root when null); nullptr when the name is not
  // registered or the factory built nothing. Exceptions of the factory reach the caller.
  static SceneObject* Instantiate(std::string_view name, SceneObject* parent);

  // The template as an asset; nullptr when the name is not registered.
  static std::shared_ptr<const TemplateAsset> Asset(std::string_view name);
  // An instance kept inactive, so what the template carries (its components as the template sets
  // them) can be read without making one: built on first use per engine, under a hidden inactive
  // object of the scene. nullptr when the name is not registered or the factory built nothing.
  static SceneObject* Prototype(std::string_view name);
  // The name of the template whose prototype `object` is; empty for any other object.
  static std::string TemplateOf(const SceneObject* object);

  static void ResetForTests();
};

// An object template as an asset.
class TemplateAsset final : public platform::Asset {
 public:
  explicit TemplateAsset(std::string name) : platform::Asset(std::move(name)) {}

  SceneObject* Prototype() const { return TemplateRegistry::Prototype(Name()); }
  SceneObject* Instantiate(SceneObject* parent) const { return TemplateRegistry::Instantiate(Name(), parent); }
  std::string ToString() const override { return Name() + " (Template)"; }
};

// What the build has at a path: the registered template of that name, else the text file under
// resources/; nullptr when there is neither.
AssetRef LoadAsset(std::string_view path);

}  // namespace platform
