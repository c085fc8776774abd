#pragma once

namespace platform {
class SceneObject;
}

namespace Quenfold {

// The menu bar's face of the component that gates its buttons.
class IMenuBarOrlunInputManager {
 public:
  virtual ~IMenuBarOrlunInputManager() = default;
  virtual void SetButtons(platform::SceneObject* magic, platform::SceneObject* undo, platform::SceneObject* giveUp,
                          platform::SceneObject* menu) = 0;
  virtual void EnableAllButtons() = 0;
  virtual void DisableAllButtons(bool disableMenuButton) = 0;
};

}  // namespace Quenfold
