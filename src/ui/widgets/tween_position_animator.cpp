/*
 * A run takes steps off the front of a shared list; each tween's completion calls NextStep, until
 * the list is empty and the callback is told true. While running_ is set a second run is refused
 * with an exception, so a caller must wait or call ForceStopIfRunning first.
 */
#include "ui/widgets/tween_position_animator.h"

#include <utility>

#include "core/util/exceptions.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Quenfold {

void TweenPositionAnimator::AnimateAtPosition(TweenPositionAnimatorStep step, AtFinish onFinish, bool useLocal) {
  AnimateAtPosition(std::make_shared<Steps>(Steps{step}), std::move(onFinish), useLocal);
}

void TweenPositionAnimator::AnimateAtPosition(std::shared_ptr<Steps> steps, AtFinish onFinish, bool useLocal) {
  if (running_) throw InvalidOperationException("Another Animation is already running on this object " + GetSceneObject()->Name());
  callback = std::move(onFinish);
  // A null list counts as an empty one: the run ends inside this call and the callback gets true.
  stepsRemaining = steps ? std::move(steps) : std::make_shared<Steps>();
  useLocalPosition = useLocal;
  if (useLocalPosition) {
    // Converted once, in the parent space as it is when the run starts.
    platform::SceneObject* parent = GetSceneObject()->Parent();
    for (TweenPositionAnimatorStep& step : *stepsRemaining) {
      step.localPosition = parent ? parent->GetTransform().InverseTransformPoint(step.worldPosition()) : step.worldPosition();
    }
  }
  NextStep();
}

void TweenPositionAnimator::NextStep() {
  running_ = true;
  platform::Transform& transform = GetTransform();
  while (!stepsRemaining->empty()) {
    // Copied out, because the erase would invalidate a reference to the front.
    TweenPositionAnimatorStep step = stepsRemaining->front();
    stepsRemaining->erase(stepsRemaining->begin());
    // A step without duration is placed directly, with no tween and no delay, and the loop goes on
    // to the next.
    if (step.duration() == 0.0f) {
      if (useLocalPosition) {
        transform.SetLocalPosition(step.localPosition);
      } else {
        transform.SetPosition(step.worldPosition());
      }
      continue;
    }
    tween = useLocalPosition ? platform::LocalMoveTo(transform, step.localPosition, step.duration())
                             : platform::MoveTo(transform, step.worldPosition(), step.duration());
    tween.SetDelay(step.delay()).SetEase(step.easeType()).OnComplete([this] {
      // Emptied before NextStep, which may store the next tween here; the other order would lose
      // it.
      tween = platform::Tween();
      NextStep();
    });
    return;
  }
  // Cleared first, so the callback already sees isRunning() as false.
  running_ = false;
  if (callback) callback(true);
}

void TweenPositionAnimator::ForceStopIfRunning(bool callCallback) {
  if (!running_) return;
  // The list is the caller's own, so its unplayed steps go too.
  stepsRemaining->clear();
  tween.Kill();
  tween = platform::Tween();
  running_ = false;
  if (callCallback && callback) callback(false);
}

void TweenPositionAnimator::OnDestroy() {
  tween.Kill();
  tween = platform::Tween();
}

}  // namespace Quenfold
