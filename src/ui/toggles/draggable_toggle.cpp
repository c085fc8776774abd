#include "ui/toggles/draggable_toggle.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

std::function<void()>& DraggableToggle::ClickSound() {
  static std::function<void()> sound;
  return sound;
}

void DraggableToggle::SetValue(bool value) {
  state = value;
  Show(true);
}

void DraggableToggle::ChangeState() {
  if (hasAnimation && animating) return;
  state = !state;
  if (const auto& sound = ClickSound()) sound();
  if (hasAnimation) animating = true;
  Show(false);
  onValueChanged.Invoke(state);
}

void DraggableToggle::Show(bool atOnce) {
  if (!hasAnimation) {
    if (platform::Image* on = toggleImageON.Get()) on->SetEnabled(state);
    if (platform::Image* off = toggleImageOFF.Get()) off->SetEnabled(!state);
    return;
  }
  platform::SceneObject* self = GetSceneObject();
  if (!atOnce) {
    AnimationHelper::StartAllAnimationsInChildren(self, AnimationOf(state));
    return;
  }
  // At once: a running turn the other way ends first, then this one plays to its end.
  AnimationHelper::KillTweenAnimationsInChildren(self, AnimationOf(!state));
  AnimationHelper::StartAllAnimationsInChildren(self, AnimationOf(state));
  AnimationHelper::KillTweenAnimationsInChildren(self, AnimationOf(state));
}

}  // namespace Quenfold
