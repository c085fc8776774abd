#pragma once

namespace platform {
class SceneObject;
}

namespace Quenfold {

class RuntimeFeatureBundle;

// The Orlun game's toast views (the sliding one and the animated one) and its toast manager:
// the templates go into the build's bundle, the manager is made by the toast module at start.
struct OrlunToastTemplates {
  static void Register(RuntimeFeatureBundle& bundle);
  static platform::SceneObject* BuildToastView(platform::SceneObject* parent);
  static platform::SceneObject* BuildAnimatedToastView(platform::SceneObject* parent);
  static platform::SceneObject* CreateManager();
};

}  // namespace Quenfold
