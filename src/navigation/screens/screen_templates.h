#pragma once

namespace Quenfold {

class RuntimeFeatureBundle;
}  // namespace Quenfold

namespace platform {
class SceneObject;
}

namespace Quenfold {

// The templates of the splash screen, the quit-app menu and the waiting overlays. They are in the
// build's bundle from start-up; Register adds them to another bundle.
class ScreenTemplates {
 public:
  static constexpr const char* kSkin = "default";
  static void Register(RuntimeFeatureBundle& bundle);
  // The splash screen's content, with the loader behaviour that `addLoader` puts on it (a
  // variant's own look of the loader).
  using AddSplashLoader = void (*)(platform::SceneObject* content);
  static platform::SceneObject* BuildSplash(platform::SceneObject* parent, AddSplashLoader addLoader);
  // A fresh overlay sits exactly on its slot, whatever the template carried.
  static void ResetPlacement(platform::SceneObject* object);
};

}  // namespace Quenfold
