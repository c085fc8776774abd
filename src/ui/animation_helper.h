#pragma once

#include <string_view>

namespace platform {
class SceneObject;
}

namespace Quenfold {

// Stand-in: starting a named animation under a view; the UI kit grows its other animation helpers.
class AnimationHelper {
 public:
  // Restarts every tween animation with that id and sets every animator trigger of that name, under
  // the object (itself included).
  static void StartAllAnimationsInChildren(platform::SceneObject* view, std::string_view name);
};

}  // namespace Quenfold
