/*
 * Changes the switch's state and draws it: SetValue and ChangeState both set the state first, then
 * call Show, which reads it.
 */
#include "ui/toggles/draggable_toggle.h"

#include "core/bus/event_bus.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "services/sound_channel.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

void DraggableToggle::SetValue(bool value) {
  state = value;
  Show(true);
}

void DraggableToggle::ChangeState() {
  // Input during a turn is dropped. Only AnimationFinished clears the flag, so both animations
  // must have their end bound to it.
  if (hasAnimation && animating) return;
  state = !state;
  (eventBus != nullptr ? *eventBus : EventBus::Instance()).Publish(SoundChannel::ButtonClickSoundEvent());
  // Set before Show, so an animation that ends while being started can still clear it.
  if (hasAnimation) animating = true;
  Show(false);
  // Raised last, when state is already new, but at the start of the turn, not its end.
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
