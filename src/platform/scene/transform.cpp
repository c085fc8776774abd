#include "platform/scene/transform.h"

#include <cmath>
#include <numbers>

#include "platform/scene/scene_object.h"

namespace platform {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Vector3 Rotate(Vector3 v, float degrees) {
  if (degrees == 0.0f) return v;
  const float r = degrees * kDegToRad;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

}  // namespace

const Transform* Transform::ParentTransform() const {
  const SceneObject* parent = owner_ != nullptr ? owner_->Parent() : nullptr;
  return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::ResetLocal() {
  localPosition_ = {};
  localRotationZ_ = 0.0f;
  localScale_ = {1.0f, 1.0f, 1.0f};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
  const Vector3 rotated = Rotate(scaled, localRotationZ_);
  const Vector3 inParent{rotated.x + localPosition_.x, rotated.y + localPosition_.y,
                         rotated.z + localPosition_.z};
  const Transform* parent = ParentTransform();
  return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* parent = ParentTransform();
  const Vector3 inParent = parent != nullptr ? parent->InverseTransformPoint(world) : world;
  const Vector3 moved{inParent.x - localPosition_.x, inParent.y - localPosition_.y,
                      inParent.z - localPosition_.z};
  const Vector3 rotated = Rotate(moved, -localRotationZ_);
  return {SafeDivide(rotated.x, localScale_.x), SafeDivide(rotated.y, localScale_.y),
          SafeDivide(rotated.z, localScale_.z)};
}

Vector3 Transform::Position() const {
  const Transform* parent = ParentTransform();
  return parent != nullptr ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* parent = ParentTransform();
  localPosition_ = parent != nullptr ? parent->InverseTransformPoint(world) : world;
}

float Transform::RotationZ() const {
  const Transform* parent = ParentTransform();
  return localRotationZ_ + (parent != nullptr ? parent->RotationZ() : 0.0f);
}

void Transform::SetRotationZ(float worldDegrees) {
  const Transform* parent = ParentTransform();
  localRotationZ_ = worldDegrees - (parent != nullptr ? parent->RotationZ() : 0.0f);
}

Vector3 Transform::LossyScale() const {
  const Transform* parent = ParentTransform();
  if (parent == nullptr) return localScale_;
  const Vector3 p = parent->LossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

}  // namespace platform
