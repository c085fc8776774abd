#pragma once

#include <string_view>

namespace platform {
class SceneObject;
}

namespace Quenfold {

// Small placement helpers of scene objects.
class GameObjectHelper {
 public:
  // Destroys the object at the end of the frame, or at once when asked.
  static void Clear(platform::SceneObject* object, bool forceDestroyImmediately = false);
  static void ClearChildren(platform::SceneObject* parent, bool forceDestroyImmediately = false);
  // Local position zero, scale one, no rotation; for an interface rectangle also anchored position
  // zero and, with resetOffsets, both offsets zero.
  static void ResetLocalPositionScaleRotation(platform::SceneObject* object, bool resetOffsets = false);
  // A copy of the named template under the parent, reset (offsets kept) at scale one.
  static platform::SceneObject* InstantiateGOFromPrefabAndAddToParent(std::string_view templateName,
                                                                      platform::SceneObject* parent);
  static void SetParentKeepScale(platform::SceneObject* object, platform::SceneObject* newParent);
  // Resets it with offsets and anchors it from (0, 0) to (1, 1), so it fills its parent.
  static void SetStretched(platform::SceneObject* object);
  // Zero offsets, only when anchored exactly from (0, 0) to (1, 1).
  static void ResetAnchoredPositionIfStretched(platform::SceneObject* object);
  // Anchors and pivot at the centre, keeping the width and height.
  static void SetCenterd(platform::SceneObject* object);
  // The source's width, then its height; false when either has no interface rectangle.
  static bool CopyRectTransform(const platform::SceneObject* source, platform::SceneObject* destination);
  // Depth-first in child order; the object itself does not count.
  static platform::SceneObject* FindChildRecursive(const platform::SceneObject* object, std::string_view name);
  // Anchors (0, 0) to (1, 1) and zero offsets; position, scale and rotation untouched.
  static void StretchToParent(platform::SceneObject* object);
};

}  // namespace Quenfold
