/*
 * Builds a tween that drives a group's alpha through its getter and setter.
 */
#include "platform/ui/canvas_group_tweens.h"

#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"

namespace platform {

Tween FadeTo(CanvasGroup& group, float alpha, float duration) {
  // The tween outlives this call, so it captures a handle; a plain reference would dangle once the
  // group is destroyed.
  Handle<CanvasGroup> ref(&group);
  return MakeTween(MakeTargetApply([ref] { return ref.Get(); }, [](CanvasGroup& g) { return g.Alpha(); },
                                   [](CanvasGroup& g, float v) { g.SetAlpha(v); }, alpha),
                   duration)
      .SetTarget(group.GetSceneObject());
}

}  // namespace platform
