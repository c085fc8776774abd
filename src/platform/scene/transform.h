#pragma once

#include "platform/maths/vector.h"

namespace platform {

class SceneObject;

// Position, z-rotation (degrees) and scale of a scene object relative to its parent. World values
// are worked out through the chain of parents on each call (scenes here are shallow).
class Transform {
 public:
  explicit Transform(SceneObject* owner) : owner_(owner) {}

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position) { localPosition_ = position; }
  float LocalRotationZ() const { return localRotationZ_; }
  void SetLocalRotationZ(float degrees) { localRotationZ_ = degrees; }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale) { localScale_ = scale; }
  // Position zero, rotation zero, scale one.
  void ResetLocal();

  Vector3 Position() const;  // world
  void SetPosition(Vector3 world);
  float RotationZ() const;  // world, degrees
  void SetRotationZ(float worldDegrees);
  Vector3 LossyScale() const;  // product of the scales up the chain

  // Local point of this object to world space, and back.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  SceneObject* Owner() const { return owner_; }

 private:
  const Transform* ParentTransform() const;

  SceneObject* owner_;
  Vector3 localPosition_{};
  float localRotationZ_ = 0.0f;
  Vector3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace platform
