#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/maths/affine3.h"
#include "platform/maths/vector.h"
#include "platform/scene/scene_changes.h"

namespace platform {

class SceneObject;

// Position, rotation (Euler angles in degrees about x, y and z, applied z, then x, then y) and
// scale of a scene object relative to its parent. World values are worked out through the chain
// of parents, the same sums in the same order each time; the world position, turn and scale are
// kept once worked out, until this object or one above it moves or changes parent.
class Transform {
 public:
  explicit Transform(SceneObject* owner) : owner_(owner) {}
  ~Transform() {
    if (waiting_ == this) waiting_ = nullptr;
  }
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vector3 LocalPosition() const {
    if (waiting_ == this) [[unlikely]] BringIn();
    return localPosition_;
  }
  // Setting the value a transform already has changes nothing, so it keeps what was worked out
  // from it and counts no change of the scene: cards are laid out again after every move.
  void SetLocalPosition(Vector3 position) {
    if (waiting_ != this && position == localPosition_) return;
    Moving(kReplacesPosition);
    localPosition_ = position;
  }
  Vector3 LocalEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 degrees) {
    if (degrees == localEuler_) return;
    Moving(kKeepsPosition);
    localEuler_ = degrees;
  }
  float LocalRotationZ() const { return localEuler_.z; }
  void SetLocalRotationZ(float degrees) {
    if (degrees == localEuler_.z) return;
    Moving(kKeepsPosition);
    localEuler_.z = degrees;
  }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale) {
    if (scale == localScale_) return;
    Moving(kKeepsPosition);
    localScale_ = scale;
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
  Affine3 LocalMatrix() const { return Affine3::FromTrs(LocalPosition(), localEuler_, localScale_); }
  Affine3 LocalToWorldMatrix() const;

  SceneObject* Owner() const { return owner_; }

  // Changes of this object count for the parts that read only watched objects
  // (Component::RunOnlyWhenWatchedObjectsChange): for the objects such a part reads. Its change of
  // parent; that and its other changes (activity, rectangle, components, canvas group) besides its
  // moves; or everything, its moves too. Marks for the gates, never taken off.
  enum class Watching : unsigned char { kParent = 1, kAllButMoves = 3, kEverything = 7 };
  void Watch(Watching what = Watching::kEverything) const { watched_ |= static_cast<unsigned char>(what); }
  // The same for this object and every one above it: for a part that reads its way up.
  void WatchTheWayUp(Watching what = Watching::kEverything) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) t->Watch(what);
  }
  bool ParentWatched() const { return (watched_ & 1) != 0; }
  bool ChangesWatched() const { return (watched_ & 2) != 0; }
  bool MovesWatched() const { return (watched_ & 4) != 0; }

  // A number that stays the same while this object's world placement does (no change to it or
  // above it, no change of parent), and is never used again once it might have moved: something
  // worked out from the placement is good while the number is the same.
  std::uint64_t PlacementStamp() const {
    if (!known_) Know();
    return stamp_;
  }

  // The object was put under another parent: what was kept of its world place, and of its
  // subtree's, is worked out again when next asked.
  void ParentChanged() {
    if (known_) Forget();
  }

 private:
  friend class SceneObject;

  const Transform* ParentTransform() const { return parent_; }
  // A point of this transform's space in its parent's: one step of the walks up.
  static Vector3 ToParent(const Transform& t, Vector3 p);

  // A change of the local values is coming. Whatever was kept of this subtree's world place is
  // dropped; a position waiting to be brought in below it is brought in first, while the space
  // it was set in is still as it was.
  enum Change : bool { kKeepsPosition = false, kReplacesPosition = true };
  void Moving(Change change) {
    if (waiting_ != nullptr) [[unlikely]] BeforeWaitingMoves(change);
    if (known_) Forget();
    SceneChanges::NoteChangeOf(MovesWatched());
  }
  void BeforeWaitingMoves(Change change) const;
  // Brings the world point given to SetPosition into the parent's space.
  void BringIn() const;
  // Brings in the waiting position, if any: before anything reads the chain of parents or
  // changes a parent.
  static void BringInWaiting() {
    if (waiting_ != nullptr) [[unlikely]] waiting_->BringIn();
  }
  // Drops what this transform and those below it keep.
  void Forget();
  // Makes this transform's keeps usable (empty ones for what changed), and those above it.
  void Know() const;

  // The one transform whose position was set in world space and not yet brought into its
  // parent's: a card put under another parent, kept in place, is most often placed anew at
  // once, and then the sums are never needed. It is brought in when read, or before anything
  // above it, or its parent, changes, so the answer is the very one SetPosition would have given.
  static const Transform* waiting_;

  SceneObject* owner_;
  const Transform* parent_ = nullptr;  // the parent object's, kept by SceneObject as it moves
  mutable Vector3 localPosition_{};  // not yet while waiting_ is this one
  Vector3 localEuler_{};
  Vector3 localScale_{1.0f, 1.0f, 1.0f};

  // Kept world values, good while known_: a transform is known only when the one above it is,
  // so a change forgets down the subtree and stops where nothing was known.
  enum Kept : unsigned char { kPosition = 1, kRotationZ = 2, kScale = 4, kInverse = 8 };
  mutable bool known_ = false;
  mutable unsigned char kept_ = 0;
  mutable unsigned char watched_ = 0;  // Watching bits, for the gates: not part of the placement
  mutable std::uint64_t stamp_ = 0;  // given anew each time it becomes known
  mutable float rotationZ_ = 0.0f;
  mutable Vector3 position_{};
  mutable Vector3 lossyScale_{};
  // The last point brought into this space by SetPosition of a child, and where it came to: a
  // follower on a still target sets the same world point frame after frame.
  mutable Vector3 inverseFrom_{};
  mutable Vector3 inverseTo_{};
  Vector3 waitingWorld_{};  // the world point set while waiting_ is this one
};

}  // namespace platform
