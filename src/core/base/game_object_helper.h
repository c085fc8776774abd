#pragma once

namespace platform {
class SceneObject;
}

namespace Quenfold {

// Small placements and clean-ups of scene objects that views share.
class GameObjectHelper {
 public:
  // Local position zero, rotation none, scale one; for a UI rectangle also anchored position
  // zero and, with offsetsToo, both rectangle offsets zero.
  static void ResetLocalPositionScaleRotation(platform::SceneObject* view, bool offsetsToo = false);
  // The reset with offsets, then anchors from (0, 0) to (1, 1): the rectangle fills its parent.
  static void SetStretched(platform::SceneObject* view);
  // Anchors and pivot at the middle, the rectangle's current size kept.
  static void SetCenterd(platform::SceneObject* view);
  // The width and height of one rectangle given to another.
  static void CopyRectTransform(const platform::SceneObject* from, platform::SceneObject* to);
  // Destroys every child: at once when asked, else at the end of the frame.
  static void ClearChildren(platform::SceneObject* parent, bool immediately);
  static void Clear(platform::SceneObject* object, bool immediately);
};

}  // namespace Quenfold
