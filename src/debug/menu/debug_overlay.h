#pragma once

namespace platform {
class SceneObject;
}

namespace Quenfold::Debug {

// The debug overlay of the running game, above every screen: a strip along the left edge that a
// drag across opens and closes the menu by, the frame-rate meter, and the menu with its info
// panel and pooled command buttons. Release builds get the overlay too; its menu and tools switch
// themselves off.
class DebugOverlay {
 public:
  static constexpr const char* kName = "DebugOverlay";
  static constexpr const char* kMenuName = "DebugMenu";
  static constexpr int kSortingOrder = 32000;

  static platform::SceneObject* Build();
  // The command buttons' and the debug modal's templates; registering again changes nothing.
  static void RegisterTemplates();
};

}  // namespace Quenfold::Debug
