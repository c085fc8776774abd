#pragma once

namespace platform {
class SceneObject;
}

namespace Quenfold {

// Small placement helpers of scene objects.
class GameObjectHelper {
 public:
  // Local position zero, scale one, no rotation; for an interface rectangle also anchored position
  // zero and, with resetOffsets, both offsets zero.
  static void ResetLocalPositionScaleRotation(platform::SceneObject* object, bool resetOffsets = false);
  // Resets it with offsets and anchors it from (0, 0) to (1, 1), so it fills its parent.
  static void SetStretched(platform::SceneObject* object);
};

}  // namespace Quenfold
