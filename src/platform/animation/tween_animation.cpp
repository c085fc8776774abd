/*
 * Turns the settings stored on a component into a running tween. Start builds it when autoGenerate
 * is set, other code can call CreateTween at any time, and OnDestroy kills it. Settings are read
 * when the tween is built, so later changes to them need another CreateTween. TweenPath also keeps
 * a copy of its path for measuring and sampling.
 */
#include "platform/animation/tween_animation.h"

#include <utility>

#include "platform/animation/transform_tweens.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace platform {

void TweenAnimation::SetFloatAccessor(std::function<float()> getter, std::function<void(float)> setter) {
  getter_ = std::move(getter);
  setter_ = std::move(setter);
}

Tween TweenAnimation::CreateTween() {
  // Without this, a rebuild would leave two tweens writing the same value.
  tween_.Kill();
  Transform& t = GetSceneObject()->GetTransform();
  switch (kind) {
    case Kind::Move:
      tween_ = MoveTo(t, endValue, duration);
      break;
    case Kind::LocalMove:
      tween_ = LocalMoveTo(t, endValue, duration);
      break;
    case Kind::Scale:
      tween_ = ScaleTo(t, uniform ? Vector3{endFloat, endFloat, endFloat} : endValue, duration);
      break;
    case Kind::LocalRotate:
      tween_ = LocalRotateZ(t, endFloat, duration);
      break;
    case Kind::Float:
      // Without both accessors there is nothing to drive: the result is an empty tween, and the
      // common settings below are skipped.
      if (!getter_ || !setter_) return tween_ = Tween();
      // Through this component's own accessors: copies of them cost a heap block a tween.
      tween_ = MakeTween(MakeTargetApply<float>([self = Handle<TweenAnimation>(this)] { return self.Get(); },
                                                [](TweenAnimation& me) { return me.getter_ ? me.getter_() : 0.0f; },
                                                [](TweenAnimation& me, float value) {
                                                  if (me.setter_) me.setter_(value);
                                                }, endFloat),
                         duration)
                   .SetTarget(GetSceneObject());
      break;
  }
  tween_.SetId(id).SetDelay(delay).SetEase(ease).SetLoops(loops, loopType).SetAutoKill(autoKill);
  tween_.SetUnscaled(unscaled).SetRelative(isRelative);
  // Through a liveness handle: the listeners are this component's, and it may be gone.
  Handle<TweenAnimation> self(this);
  tween_.OnComplete([self] {
    if (TweenAnimation* me = self.Get()) {
      // The copy also keeps the running callbacks alive if a listener destroys this component,
      // since the loop no longer touches it.
      const auto listeners = me->onComplete;  // a listener may add more
      for (const auto& listener : listeners)
        if (listener) listener();
    }
  });
  if (isFrom) tween_.From();
  if (!autoPlay) tween_.Pause();
  return tween_;
}

void TweenAnimation::Start() {
  // A tween already built on demand and still active is kept, not restarted.
  if (autoGenerate && !tween_.IsActive()) CreateTween();
}

void TweenAnimation::OnDestroy() { tween_.Kill(); }

Tween TweenPath::CreateTween() {
  tween_.Kill();
  Transform& t = GetSceneObject()->GetTransform();
  path_ = Path(waypoints, pathType, resolution).WithStart(local ? t.LocalPosition() : t.Position());
  // PathMove adds the start position itself, so it gets the plain waypoints; handing it path_
  // would put the start in twice.
  tween_ = PathMove(t, Path(waypoints, pathType, resolution), duration, local)
               .SetId(id)
               .SetDelay(delay)
               .SetEase(ease)
               .SetLoops(loops, loopType);
  initialized_ = true;
  if (!autoPlay) tween_.Pause();
  return tween_;
}

float TweenPath::PathLength() const {
  // Before the build a temporary path is made on each call and follows edits to the waypoints;
  // afterwards such edits show only after another CreateTween.
  return initialized_ ? path_.Length() : Path(waypoints, pathType, resolution).Length();
}

Vector3 TweenPath::PathGetPoint(float fraction) const {
  return initialized_ ? path_.PointAt(fraction) : Path(waypoints, pathType, resolution).PointAt(fraction);
}

void TweenPath::Start() {
  if (autoGenerate && !initialized_) CreateTween();
}

void TweenPath::OnDestroy() { tween_.Kill(); }

}  // namespace platform
