#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SceneObject;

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
  static void ResetForTests();
};

}  // namespace platform
