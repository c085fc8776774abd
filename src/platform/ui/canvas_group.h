#pragma once

#include "platform/scene/component.h"

namespace platform {

class SceneObject;
struct CanvasGroupWay;

// Alpha and input flags for a whole subtree. Alpha multiplies with the groups above; the
// interactable and blocksRaycasts flags hold only when every group above allows them too, unless
// a group ignores its parents.
class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);  // clamped to [0, 1]
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value) {
    interactable_ = value;
    Changed();
  }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) {
    blocksRaycasts_ = value;
    Changed();
  }
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value) {
    ignoreParentGroups_ = value;
    Changed();
  }

  // What the groups at and above an object allow (true when there are none).
  static float EffectiveAlpha(const SceneObject* object);
  static bool AllowsInteraction(const SceneObject* object);
  // The same, keeping the way up in `way`, which only ever serves this object.
  static bool AllowsInteraction(const SceneObject* object, CanvasGroupWay& way);
  static bool AllowsRaycasts(const SceneObject* object);

 private:
  // What the groups allow changed: the controls below watch their way up.
  void Changed() const;

  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace platform
