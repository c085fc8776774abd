#pragma once

#include <cstddef>

#include "platform/maths/affine3.h"
#include "platform/maths/vector.h"
#include "platform/scene/scene_changes.h"

namespace platform {

class SceneObject;

// Position, rotation (Euler angles in degrees about x, y and z, applied z, then x, then y) and
// scale of a scene object relative to its parent. World values are worked out through the chain
// of parents on each call (scenes here are shallow).
class Transform {
 public:
  explicit Transform(SceneObject* owner) : owner_(owner) {}

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    SceneChanges::Note();
  }
  Vector3 LocalEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 degrees) {
    localEuler_ = degrees;
    SceneChanges::Note();
  }
  float LocalRotationZ() const { return localEuler_.z; }
  void SetLocalRotationZ(float degrees) {
    localEuler_.z = degrees;
    SceneChanges::Note();
  }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    SceneChanges::Note();
  }
  // Position zero, rotation zero, scale one.
  void ResetLocal();

  Vector3 Position() const;  // world
  void SetPosition(Vector3 world);
  // The turn about z summed up the chain: the world rotation while no parent turns about x or y.
  float RotationZ() const;
  void SetRotationZ(float worldDegrees);
  Vector3 LossyScale() const;  // product of the scales up the chain

  // Local point of this object to world space, and back.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  // TransformPoint of each point, with each placement up the chain worked out once for them all.
  void TransformPoints(Vector3* points, std::size_t count) const;
  // This object's own placement in its parent, and the whole chain from local to world.
  Affine3 LocalMatrix() const { return Affine3::FromTrs(localPosition_, localEuler_, localScale_); }
  Affine3 LocalToWorldMatrix() const;

  SceneObject* Owner() const { return owner_; }

 private:
  const Transform* ParentTransform() const;

  SceneObject* owner_;
  Vector3 localPosition_{};
  Vector3 localEuler_{};
  Vector3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace platform
