#include "platform/scene/transform.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/scene/scene_object.h"

namespace platform {
namespace {

// The same point to the bit (a zero of the other sign gives another answer).
bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

// Neither turned nor scaled, told by the bits: most objects of a scene only hold others in place.
// (A turn of -0 is no turn either, and takes the longer way to the same answer.) The angles and
// the scale lie one after the other, and are read as three words.
constexpr auto kPlainWords =
    std::bit_cast<std::array<std::uint64_t, 3>>(std::array<float, 6>{0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f});
inline bool PlainWords(const unsigned char* eulerThenScale) {
  std::uint64_t w[3];
  std::memcpy(w, eulerThenScale, sizeof w);
  return ((w[0] ^ kPlainWords[0]) | (w[1] ^ kPlainWords[1]) | (w[2] ^ kPlainWords[2])) == 0;
}

// A bit of a transform's kept values beside those its header names: neither turned nor scaled,
// told by the words once while the placement is known. A change of the turn or the scale forgets
// it with the rest, and the walks up read one byte instead of three words.
constexpr unsigned char kKnownPlain = 0x10;
inline bool KnownPlain(const unsigned char* eulerThenScale, bool known, unsigned char& kept) {
  if ((kept & kKnownPlain) != 0) return true;
  if (!PlainWords(eulerThenScale)) return false;
  if (known) kept |= kKnownPlain;
  return true;
}

// The steps of the objects that scale or turn, out of line, so that the walks over plain ones
// keep to registers. Unturned, the map only scales and moves: the same sums as the matrix's (its
// other entries are zero) without building it.
[[gnu::noinline]] Vector3 ScaledToParent(Vector3 at, Vector3 euler, Vector3 scale, Vector3 p) {
  if (euler.x != 0.0f || euler.y != 0.0f || euler.z != 0.0f) return Affine3::FromTrs(at, euler, scale).Apply(p);
  return {scale.x * p.x + at.x, scale.y * p.y + at.y, scale.z * p.z + at.z};
}

// Turned back, then unscaled axis by axis (a zero scale answers zero on its axis). The identity
// is its own inverse: the same sums without working the inverse out.
[[gnu::noinline]] Vector3 ScaledFromParent(Vector3 moved, Vector3 euler, Vector3 scale) {
  const bool unturned = euler.x == 0.0f && euler.y == 0.0f && euler.z == 0.0f;
  const Vector3 turned = unturned ? Affine3{}.Apply(moved) : Affine3::Rotation(euler).Inverse().Apply(moved);
  return {SafeDivide(turned.x, scale.x), SafeDivide(turned.y, scale.y), SafeDivide(turned.z, scale.z)};
}

// One step of a walk from a parent's space into its child's: the child's values.
struct BackStep {
  Vector3 at;
  Vector3 euler;
  Vector3 scale;
  bool plain;
};

// Moved back, turned back, then unscaled; dividing by one changes nothing (these sums never give
// a signalling NaN).
inline Vector3 StepBack(const BackStep& step, Vector3 inParent) {
  const Vector3 moved{inParent.x - step.at.x, inParent.y - step.at.y, inParent.z - step.at.z};
  if (!step.plain) return ScaledFromParent(moved, step.euler, step.scale);
  return Affine3{}.Apply(moved);
}

// The steps from the root down to a transform that points are brought into again and again (a
// pile's, as cards are put into it), kept for its placement stamp: a stamp is never handed out
// twice, and a transform keeps its own only while nothing on its way up changes.
constexpr int kGathered = 24;
struct KeptChain {
  std::uint64_t stamp = 0;  // 0: nothing kept
  int count = 0;
  BackStep steps[kGathered];  // from this transform up

  Vector3 Down(Vector3 world) const {
    for (int i = count; i-- > 0;) world = StepBack(steps[i], world);
    return world;
  }
};
constexpr int kKeptChains = 4;
KeptChain keptChains[kKeptChains];
int nextKept = 0;

}  // namespace

const Transform* Transform::waiting_ = nullptr;

// A point of `t`'s space in its parent's. The walks bring in a waiting position before they
// start, so the steps read the values as they are.
inline Vector3 Transform::ToParent(const Transform& t, Vector3 p) {
  const Vector3& at = t.localPosition_;
  static_assert(offsetof(Transform, localScale_) == offsetof(Transform, localEuler_) + sizeof(Vector3) &&
                sizeof(Vector3) == 3 * sizeof(float));
  // Only kept values set bits, and only while known: a set bit is one of a known transform.
  static_assert((kKnownPlain & (kPosition | kRotationZ | kScale | kInverse)) == 0);
  if (!KnownPlain(reinterpret_cast<const unsigned char*>(&t) + offsetof(Transform, localEuler_), t.known_, t.kept_)) {
    return ScaledToParent(at, t.localEuler_, t.localScale_, p);
  }
  return {p.x + at.x, p.y + at.y, p.z + at.z};  // 1 * p is p to the bit
}

void Transform::ResetLocal() {
  Moving(kReplacesPosition);
  localPosition_ = {};
  localEuler_ = {};
  localScale_ = {1.0f, 1.0f, 1.0f};
}

void Transform::BeforeWaitingMoves(Change change) const {
  if (waiting_ == this) {
    // Its own scale and turn leave the point where it is in the parent's space.
    if (change == kReplacesPosition) waiting_ = nullptr;
    return;
  }
  // Only a change above it moves the space the point is waiting to be brought into; most that
  // move have nothing below them.
  if (owner_ == nullptr || owner_->ChildCount() == 0) return;
  for (const Transform* t = waiting_->ParentTransform(); t != nullptr; t = t->ParentTransform()) {
    if (t == this) {
      waiting_->BringIn();
      return;
    }
  }
}

void Transform::BringIn() const {
  waiting_ = nullptr;
  const Transform* parent = ParentTransform();
  localPosition_ = parent->InverseTransformPoint(waitingWorld_);
  parent->Know();
  parent->inverseFrom_ = waitingWorld_;
  parent->inverseTo_ = localPosition_;
  parent->kept_ |= kInverse;
}

void Transform::Forget() {
  known_ = false;
  kept_ = 0;
  if (owner_ == nullptr) return;
  // Straight over the children, holes and all: forgetting must not reorder anything.
  for (const auto& child : owner_->children_) {
    if (child != nullptr && child->transform_.known_) child->transform_.Forget();
  }
}

void Transform::Know() const {
  if (known_) return;
  if (const Transform* parent = ParentTransform()) parent->Know();
  // Stamps are handed out on the main thread, as every change of the scene is made there.
  static std::uint64_t lastStamp = 0;
  known_ = true;
  kept_ = 0;
  stamp_ = ++lastStamp;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  BringInWaiting();
  for (const Transform* t = this; t != nullptr; t = t->ParentTransform()) local = ToParent(*t, local);
  return local;
}

void Transform::TransformPoints(Vector3* points, std::size_t count) const {
  BringInWaiting();
  // The same steps as TransformPoint's, level by level.
  for (const Transform* t = this; t != nullptr; t = t->ParentTransform()) {
    const Vector3 e = t->localEuler_;
    if (e.x != 0.0f || e.y != 0.0f || e.z != 0.0f) {
      const Affine3 local = t->LocalMatrix();
      for (std::size_t i = 0; i < count; ++i) points[i] = local.Apply(points[i]);
    } else {
      for (std::size_t i = 0; i < count; ++i) points[i] = ToParent(*t, points[i]);
    }
  }
}

// From the root down, as the steps are gathered on the way up: the same steps a walk up that
// calls itself for the parent first would take.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  BringInWaiting();
  const std::uint64_t stamp = PlacementStamp();
  for (const KeptChain& kept : keptChains) {
    if (kept.stamp == stamp) return kept.Down(world);
  }
  KeptChain& fresh = keptChains[nextKept];
  fresh.stamp = 0;
  fresh.count = 0;
  const Transform* t = this;
  for (; t != nullptr && fresh.count < kGathered; t = t->ParentTransform()) {
    fresh.steps[fresh.count++] = {
        t->localPosition_, t->localEuler_, t->localScale_,
        KnownPlain(reinterpret_cast<const unsigned char*>(t) + offsetof(Transform, localEuler_), t->known_, t->kept_)};
  }
  if (t == nullptr) {
    fresh.stamp = stamp;
    nextKept = (nextKept + 1) % kKeptChains;
    return fresh.Down(world);
  }
  // Deeper than that (never in the game): the rest of the way up first, and nothing kept. The
  // steps gathered are copied out, as that walk may take the same room.
  const KeptChain nearest = fresh;
  return nearest.Down(t->InverseTransformPoint(world));
}

Affine3 Transform::LocalToWorldMatrix() const {
  BringInWaiting();
  const Transform* parent = ParentTransform();
  return parent != nullptr ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vector3 Transform::Position() const {
  if (known_ && (kept_ & kPosition) != 0) return position_;
  const Transform* parent = ParentTransform();
  const Vector3 local = LocalPosition();
  const Vector3 world = parent != nullptr ? parent->TransformPoint(local) : local;
  Know();
  position_ = world;
  kept_ |= kPosition;
  return world;
}

void Transform::SetPosition(Vector3 world) {
  Moving(kReplacesPosition);
  const Transform* parent = ParentTransform();
  if (parent == nullptr) {
    localPosition_ = world;
  } else if (parent->known_ && (parent->kept_ & kInverse) != 0 && SameBits(parent->inverseFrom_, world)) {
    localPosition_ = parent->inverseTo_;
  } else {
    // Brought in when first needed, one waiting at a time.
    BringInWaiting();
    waitingWorld_ = world;
    waiting_ = this;
  }
}

// The turn and the scale are each worked out from the parent's, so the parent's kept value is
// the very number the walk up would give.
float Transform::RotationZ() const {
  if (known_ && (kept_ & kRotationZ) != 0) return rotationZ_;
  const Transform* parent = ParentTransform();
  const float world = localEuler_.z + (parent != nullptr ? parent->RotationZ() : 0.0f);
  Know();
  rotationZ_ = world;
  kept_ |= kRotationZ;
  return world;
}

void Transform::SetRotationZ(float worldDegrees) {
  const Transform* parent = ParentTransform();
  const float local = worldDegrees - (parent != nullptr ? parent->RotationZ() : 0.0f);
  Moving(kKeepsPosition);
  localEuler_.z = local;
}

Vector3 Transform::LossyScale() const {
  if (known_ && (kept_ & kScale) != 0) return lossyScale_;
  const Transform* parent = ParentTransform();
  Vector3 world = localScale_;
  if (parent != nullptr) {
    const Vector3 p = parent->LossyScale();
    world = {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
  }
  Know();
  lossyScale_ = world;
  kept_ |= kScale;
  return world;
}

}  // namespace platform
