/*
 * Builds tweens that move, scale and rotate a transform. Most factories pass a getter and a setter
 * to Make or Rotate, which wrap them in a callback holding a TransformRef, so the transform is
 * looked up again on each call. The callback first captures the start state, then Apply writes the
 * value for progress k. Rotate has its own callback because its end angle depends on the captured
 * start, and PathMove has one because it samples a path instead of blending two values.
 */
#include "platform/animation/transform_tweens.h"

#include <cmath>
#include <utility>

#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace platform {
namespace {

// Reaches a transform only while its scene object lives.
class TransformRef {
 public:
  explicit TransformRef(Transform& transform)
      : transform_(&transform), owner_(transform.Owner()), checked_(transform.Owner() != nullptr) {}
  // A transform that had no owner at construction has nothing to check and is returned as it is;
  // with an owner, the handle decides.
  Transform* Get() const { return (checked_ && owner_.IsDestroyed()) ? nullptr : transform_; }
  // Reads through the raw pointer without the liveness check, so it is for use while the tween is
  // being made, when the caller still holds the transform.
  const void* Target() const { return transform_->Owner(); }

 private:
  Transform* transform_;
  Handle<SceneObject> owner_;
  bool checked_;
};

// Shared by the tweens whose value blends straight from start to end. The getter and setter
// receive the transform that the reference yields, so neither has to keep a pointer of its own.
template <class T, class Get, class Set>
Tween Make(Transform& transform, T end, float duration, Get get, Set set) {
  TransformRef ref(transform);
  const void* target = ref.Target();
  return MakeTween(MakeTargetApply([ref] { return ref.Get(); }, get, set, end), duration).SetTarget(target);
}

Vector3 WithX(Vector3 v, float x) { return {x, v.y, v.z}; }
Vector3 WithY(Vector3 v, float y) { return {v.x, y, v.z}; }
Vector3 WithXY(Vector3 v, Vector2 xy) { return {xy.x, xy.y, v.z}; }

// The end angle reached from `start`: within half a turn, or as given.
float EndAngle(float start, float end, RotateMode mode) {
  if (mode == RotateMode::FastBeyond360) return end;
  // The difference is brought into the range above -180 up to and including 180. From 350 to 10 it
  // is -340, which becomes 20, so the result is 370 and the blend passes through 360 instead of
  // turning back. An exact half turn comes out as +180 in either direction.
  float delta = std::fmod(end - start, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta <= -180.0f) delta += 360.0f;
  return start + delta;
}

// Euler angles: each axis on its own.
Vector3 EndAngle(Vector3 start, Vector3 end, RotateMode mode) {
  return {EndAngle(start.x, end.x, mode), EndAngle(start.y, end.y, mode), EndAngle(start.z, end.z, mode)};
}

// The callback is mutable: end begins as the requested angle and is replaced during capture by the
// angle to blend towards, while start is filled in at the same time. Apply relies on a capture
// having run first.
template <class T, class Get, class Set>
Tween Rotate(Transform& transform, T degrees, float duration, RotateMode mode, Get get, Set set) {
  TransformRef ref(transform);
  const void* target = ref.Target();
  TweenApply apply = [ref, get, set, end = degrees, mode, start = T{}](TweenOp op, double k) mutable {
    Transform* t = ref.Get();
    // The object is gone, so nothing is read or written, and false reports that to the tween.
    if (!t) return false;
    switch (op) {
      case TweenOp::Capture:
        start = get(*t);
        end = EndAngle(start, end, mode);
        break;
      case TweenOp::CaptureRelative:
        start = get(*t);
        // The offset is added as given, without the shortest-way rule: a relative 720 stays two
        // full turns in either mode.
        end = TweenTraits<T>::Add(start, end);
        break;
      case TweenOp::CaptureFrom: {
        const T now = get(*t);
        // The roles swap: the given angle becomes the start and the present one the end. Given 350
        // with the object at 10, Fast mode blends from 350 to 370, which is the same pose as 10.
        start = end;
        end = EndAngle(start, now, mode);
        break;
      }
      case TweenOp::Apply:
        set(*t, TweenTraits<T>::Lerp(start, end, k));
        break;
    }
    return true;
  };
  return MakeTween(std::move(apply), duration).SetTarget(target);
}

}  // namespace

Tween MoveTo(Transform& transform, Vector3 world, float duration) {
  return Make(
      transform, world, duration, [](Transform& t) { return t.Position(); },
      [](Transform& t, Vector3 v) { t.SetPosition(v); });
}

// The setter reads the position again at each update and replaces x alone, so a MoveY running on
// the same transform keeps its own progress.
Tween MoveX(Transform& transform, float worldX, float duration) {
  return Make(
      transform, worldX, duration, [](Transform& t) { return t.Position().x; },
      [](Transform& t, float x) { t.SetPosition(WithX(t.Position(), x)); });
}

Tween MoveY(Transform& transform, float worldY, float duration) {
  return Make(
      transform, worldY, duration, [](Transform& t) { return t.Position().y; },
      [](Transform& t, float y) { t.SetPosition(WithY(t.Position(), y)); });
}

// Blends only x and y; z is taken from the transform at the moment of writing, not at capture.
Tween MoveXY(Transform& transform, Vector2 world, float duration) {
  return Make(
      transform, world, duration,
      [](Transform& t) {
        const Vector3 p = t.Position();
        return Vector2{p.x, p.y};
      },
      [](Transform& t, Vector2 v) { t.SetPosition(WithXY(t.Position(), v)); });
}

Tween LocalMoveTo(Transform& transform, Vector3 local, float duration) {
  return Make(
      transform, local, duration, [](Transform& t) { return t.LocalPosition(); },
      [](Transform& t, Vector3 v) { t.SetLocalPosition(v); });
}

Tween LocalMoveX(Transform& transform, float localX, float duration) {
  return Make(
      transform, localX, duration, [](Transform& t) { return t.LocalPosition().x; },
      [](Transform& t, float x) { t.SetLocalPosition(WithX(t.LocalPosition(), x)); });
}

Tween LocalMoveY(Transform& transform, float localY, float duration, bool snapping) {
  // Rounding applies to the written value, not to the blend, so progress stays smooth underneath.
  // Halves go away from zero: 2.5 lands on 3 and -2.5 on -3. An end of 2.4 therefore comes to rest
  // on 2.
  return Make(
      transform, localY, duration, [](Transform& t) { return t.LocalPosition().y; },
      [snapping](Transform& t, float y) { t.SetLocalPosition(WithY(t.LocalPosition(), snapping ? std::round(y) : y)); });
}

Tween LocalMoveXY(Transform& transform, Vector2 local, float duration) {
  return Make(
      transform, local, duration,
      [](Transform& t) {
        const Vector3 p = t.LocalPosition();
        return Vector2{p.x, p.y};
      },
      [](Transform& t, Vector2 v) { t.SetLocalPosition(WithXY(t.LocalPosition(), v)); });
}

Tween ScaleTo(Transform& transform, Vector3 scale, float duration) {
  return Make(
      transform, scale, duration, [](Transform& t) { return t.LocalScale(); },
      [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
}

Tween ScaleTo(Transform& transform, float uniformScale, float duration) {
  return ScaleTo(transform, Vector3{uniformScale, uniformScale, uniformScale}, duration);
}

Tween LocalRotateZ(Transform& transform, float degrees, float duration, RotateMode mode) {
  return Rotate(
      transform, degrees, duration, mode, [](Transform& t) { return t.LocalRotationZ(); },
      [](Transform& t, float d) { t.SetLocalRotationZ(d); });
}

Tween LocalRotate(Transform& transform, Vector3 eulerDegrees, float duration, RotateMode mode) {
  return Rotate(
      transform, eulerDegrees, duration, mode, [](Transform& t) { return t.LocalEulerAngles(); },
      [](Transform& t, Vector3 e) { t.SetLocalEulerAngles(e); });
}

Tween RotateZ(Transform& transform, float worldDegrees, float duration, RotateMode mode) {
  return Rotate(
      transform, worldDegrees, duration, mode, [](Transform& t) { return t.RotationZ(); },
      [](Transform& t, float d) { t.SetRotationZ(d); });
}

// The waypoints stay as given, and walk is the copy with the start position added. A further
// capture thus begins again from the plain waypoints instead of piling up start points.
Tween PathMove(Transform& transform, Path path, float duration, bool local) {
  TransformRef ref(transform);
  const void* target = ref.Target();
  TweenApply apply = [ref, waypoints = std::move(path), local, walk = Path()](TweenOp op,
                                                                             double k) mutable {
    Transform* t = ref.Get();
    if (!t) return false;
    if (op == TweenOp::Apply) {
      // Incremental loops have no meaning along a fixed path; each loop runs it again.
      const double fraction = k > 1.0 ? k - std::floor(k) + (k == std::floor(k) ? 1.0 : 0.0) : k;
      const Vector3 p = walk.PointAt(static_cast<float>(fraction));
      local ? t->SetLocalPosition(p) : t->SetPosition(p);
      return true;
    }
    // Each capture operation takes this way, and the position must be read in the same space that
    // Apply writes.
    walk = waypoints.WithStart(local ? t->LocalPosition() : t->Position());
    return true;
  };
  return MakeTween(std::move(apply), duration).SetTarget(target);
}

}  // namespace platform
