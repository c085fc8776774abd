#pragma once

namespace platform {
class SceneObject;
}

namespace Quenfold::Navigation {

// The navigation interface of a variant's start scene: the root canvas "QFNavManager" fitted to a
// phone held upright with its layers, the services every screen needs (slots, node transitions,
// the waiting overlays, the back key) and the start-up bar shown while the modules load. The
// variant's starter goes on the returned root.
class NavigationScene {
 public:
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;
  static constexpr const char* kScreenLayer = "CanvasScreen";
  static constexpr const char* kModalLayer = "CanvasModal";
  static constexpr const char* kPopupLayer = "CanvasPopup";
  // A scene without the splash screen (the detective-magic test scene) shows no start-up bar,
  // which only the splash takes away.
  static platform::SceneObject* Build(bool withModuleLoader = true);
  // The root canvas "QFNavManager" with its layers (screen, modal, popup) and nothing in them:
  // where the game-wide overlays (toasts, the volume button) go in a scene without navigation.
  static platform::SceneObject* BuildRoot();
};

}  // namespace Quenfold::Navigation
