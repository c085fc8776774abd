#pragma once

namespace platform {
class SceneObject;
}

namespace Quenfold {

class RuntimeFeatureBundle;
class RibbonViewModel;

// The templates of the main menu, its inserted buttons and the Sedrin settings. They are in the
// build's bundle from start-up; Register adds them to another bundle.
class MenuTemplates {
 public:
  static constexpr const char* kSkin = "default";
  static void Register(RuntimeFeatureBundle& bundle);
  // The title ribbon with one background per kind, all hidden until Init picks one.
  static RibbonViewModel* BuildRibbon(platform::SceneObject* parent, float width);
};

}  // namespace Quenfold
