/*
 * Builds tweens that move a scene object in x and y, plus an immediate reset of local z. Each
 * tween method wraps its object in a liveness-checked resolver, builds an apply callback around
 * it, and passes the resulting tween through one shared helper that sets ease and target and
 * pauses it. The follow tween resolves a second object the same way.
 */
#include "core/base/transform_extensions.h"

#include "platform/base/liveness.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {
namespace {

// A pointer that answers null once the object is gone.
auto Resolver(platform::SceneObject* object) {
  // The token is taken at once, so `object` must be non-null and alive here; later the raw pointer
  // is handed out only after the token check.
  return [token = object->Liveness(), object]() -> platform::SceneObject* {
    return platform::IsAlive(token) ? object : nullptr;
  };
}

platform::Tween Paused(platform::Tween tween, platform::Ease ease, const void* target) {
  tween.SetEase(ease).SetTarget(target);
  tween.Pause();
  return tween;
}

}  // namespace

void TransformExtensions::ResetLocalPositionZ(platform::SceneObject* object) {
  platform::Vector3 p = object->GetTransform().LocalPosition();
  object->GetTransform().SetLocalPosition({p.x, p.y, 0.0f});
}

platform::Tween TransformExtensions::DoLocalMoveXY(platform::SceneObject* object, platform::Vector2 destination,
                                                   float duration, platform::Ease ease) {
  auto apply = platform::MakeTargetApply<platform::Vector2>(
      Resolver(object),
      [](platform::SceneObject& o) {
        platform::Vector3 p = o.GetTransform().LocalPosition();
        return platform::Vector2{p.x, p.y};
      },
      [](platform::SceneObject& o, platform::Vector2 v) {
        // z is read again at each write, so a z changed by other code while the tween runs is
        // kept.
        o.GetTransform().SetLocalPosition({v.x, v.y, o.GetTransform().LocalPosition().z});
      },
      destination);
  return Paused(platform::MakeTween(std::move(apply), duration), ease, object);
}

platform::Tween TransformExtensions::DoMoveXY(platform::SceneObject* object, platform::Vector2 destination,
                                              float duration, platform::Ease ease) {
  auto apply = platform::MakeTargetApply<platform::Vector2>(
      Resolver(object),
      [](platform::SceneObject& o) {
        platform::Vector3 p = o.GetTransform().Position();
        return platform::Vector2{p.x, p.y};
      },
      [](platform::SceneObject& o, platform::Vector2 v) {
        o.GetTransform().SetPosition({v.x, v.y, o.GetTransform().Position().z});
      },
      destination);
  return Paused(platform::MakeTween(std::move(apply), duration), ease, object);
}

platform::Tween TransformExtensions::FollowXY(platform::SceneObject* object, platform::SceneObject* target,
                                              float duration, platform::Ease ease) {
  auto self = Resolver(object);
  auto other = Resolver(target);
  platform::TweenApply apply = [self, other](platform::TweenOp op, double k) {
    platform::SceneObject* o = self();
    platform::SceneObject* t = other();
    if (o == nullptr || t == nullptr) return false;
    // Other operations only report that both objects still exist: there is no start value to
    // capture, because each Apply reads both positions afresh.
    if (op != platform::TweenOp::Apply) return true;
    platform::Vector3 from = o->GetTransform().Position();
    platform::Vector3 to = t->GetTransform().Position();
    // Steps compound, since `a` is the current position: from 0 towards a target at 10, fractions
    // 0.1 and then 0.2 give 1 and then 2.8.
    auto lerp = [k](float a, float b) { return static_cast<float>(a + (static_cast<double>(b) - a) * k); };
    o->GetTransform().SetPosition({lerp(from.x, to.x), lerp(from.y, to.y), 0.0f});
    return true;
  };
  return Paused(platform::MakeTween(std::move(apply), duration), ease, object);
}

}  // namespace Quenfold
