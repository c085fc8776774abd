/*
 * Playing queues tween moves of the rect's anchored position in one sequence, and Stop tears it
 * down both for a restart and at the natural end. Play records the resting position that Stop
 * later writes back, so the two must stay paired.
 */
#include "ui/widgets/shake_position.h"

#include "core/util/rect_transform_extension.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_tweens.h"

namespace Quenfold {

void ShakePosition::Start() {
  TriggerCustom::Start();
  rectTr = platform::RectTransform::Of(GetSceneObject());
  CustomEvent.AddListener([this] { Play(); });
}

platform::Tween ShakePosition::MoveTo(platform::Vector2 target, float duration) {
  platform::RectTransform* rect = rectTr.Get();
  return rect ? platform::AnchoredPositionTo(*rect, target, duration) : platform::Tween();
}

void ShakePosition::Play() {
  // Puts a half-shaken object back first; otherwise the position read below would be a mid-swing
  // one and the object would drift.
  Stop();
  onStart.Invoke();
  platform::RectTransform* rect = rectTr.Get();
  if (rect == nullptr) return;
  oldPosition = rect->AnchoredPosition();
  const float w = RectTransformExtension::GetWidthFromLocalCorners(rect);
  // A width of 200 with distancePerc 0.05 gives swings of 10 to either side.
  const float s = w * distancePerc;
  const platform::Vector2 left{oldPosition.x + s, oldPosition.y};
  const platform::Vector2 right{oldPosition.x - s, oldPosition.y};
  Log("ShakePosition", "oldPosition", oldPosition.x, oldPosition.y);
  Log("ShakePosition", "width/distance", w, "/", s);
  Log("ShakePosition", "right/left", left.x, "/", right.x);
  runningRotateAnim = platform::CreateSequence();
  runningRotateAnim.SetTarget(this);
  for (int i = 0; i < loops; ++i) {
    runningRotateAnim.Append(MoveTo(left, loop_duration));
    runningRotateAnim.Append(MoveTo(right, loop_duration));
  }
  runningRotateAnim.Append(MoveTo(oldPosition, loop_duration / 2.0f));
  runningRotateAnim.OnComplete([this] { Stop(); });
  runningRotateAnim.Play();
}

void ShakePosition::Stop() {
  if (!runningRotateAnim.IsActive()) return;
  // The member is emptied before Kill and onComplete, so a nested Stop finds nothing active and
  // returns.
  platform::Sequence running = runningRotateAnim;
  runningRotateAnim = platform::Sequence();
  running.Kill();
  if (platform::RectTransform* rect = rectTr.Get()) rect->SetAnchoredPosition(oldPosition);
  oldPosition = {};
  onComplete.Invoke();
}

}  // namespace Quenfold
