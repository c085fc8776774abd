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
  static platform::SceneObject* Build();
};

}  // namespace Quenfold::Navigation
