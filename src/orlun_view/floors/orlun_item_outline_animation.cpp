/*
 * Drives the outline from one tweened value that sets both its alpha and its distance, so the two
 * stay in step. Start and StartAnimation both go through TakeTarget, whichever comes first, and
 * the single tween handle is killed before a restart and on destruction.
 */
#include "orlun_view/floors/orlun_item_outline_animation.h"

#include "platform/scene/scene_object.h"
#include "platform/tween/ease.h"
#include "platform/ui/outline_effect.h"

namespace Quenfold {

void OrlunItemOutlineAnimation::Start() {
  QFBehaviour::Start();
  TakeTarget();
}

void OrlunItemOutlineAnimation::TakeTarget() {
  // Measured once, before any pulse: a distance read again mid-pulse would make a shrunken outline
  // the new full size.
  if (started_) return;
  started_ = true;
  if (target == nullptr) target = GetSceneObject()->GetComponent<platform::OutlineEffect>();
  if (target != nullptr) outlineSize = target->EffectDistance().x;
}

void OrlunItemOutlineAnimation::OnDestroy() {
  runningTween.Kill(false);
  QFBehaviour::OnDestroy();
}

void OrlunItemOutlineAnimation::StartAnimation() {
  // A binding may fire before the first frame of the item.
  TakeTarget();
  runningTween.Kill(false);
  if (target == nullptr) return;
  platform::OutlineEffect* outline = target;
  const float size = outlineSize;
  // With size 4, a value of 0.5 gives alpha 0.5 and distance 2 on both axes.
  runningTween = platform::Float(0.0f, 1.0f, animationDuration, [outline, size](float value) {
                   platform::Color color = outline->EffectColor();
                   color.a = value;
                   outline->SetEffectColor(color);
                   outline->SetEffectDistance({value * size, value * size});
                 })
                     .SetLoops(loops, platform::LoopType::Yoyo)
                     .SetEase(platform::Ease::Linear)
                     .SetTarget(this);
}

void OrlunItemOutlineAnimation::StopAnimation() { runningTween.Kill(false); }

}  // namespace Quenfold
