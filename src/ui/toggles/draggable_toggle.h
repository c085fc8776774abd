#pragma once

#include <string>

#include "platform/scene/handle.h"
#include "platform/ui/ui_event.h"
#include "ui/input/smarter_drag_and_touch.h"

namespace platform {
class Image;
}

namespace Quenfold {

// An on/off switch the player taps, or drags (the knob across), to the other state. The switch
// plays its on or off animation (the tween components under it with those ids, whose end calls
// AnimationFinished), or without one shows the on or the off image; a change asks for the button
// sound (on the master bus) and raises onValueChanged with the new state.
class DraggableToggle : public SmarterDragAndTouch {
 public:
  bool Value() const { return state; }
  // Shows the value at once: no sound, no change event, `animating` left alone.
  void SetValue(bool value);
  // Bound to the end of the on and off animations.
  void AnimationFinished() { animating = false; }

  bool state = true;
  bool animating = false;
  platform::Handle<platform::Image> toggleImageON;
  platform::Handle<platform::Image> toggleImageOFF;
  bool hasAnimation = true;
  std::string toggleOnAnimationTriggerName = "ToggleON";
  std::string toggleOffAnimationTriggerName = "ToggleOFF";
  platform::UIEvent<bool> onValueChanged;

 protected:
  // A tap and the end of a drag, short or long, both switch it; the drag itself moves nothing.
  void AtTouch(QFPointerEventData& /*eventData*/) override { ChangeState(); }
  void AtBeginDrag(QFPointerEventData& /*eventData*/) override {}
  void AtDrag(QFPointerEventData& /*eventData*/) override {}
  bool AtEndDrag(QFPointerEventData& /*eventData*/, bool /*isShortSwipe*/) override {
    ChangeState();
    return true;
  }
  // A switch set while hidden shows its state when it comes into view.
  void OnEnable() override { Show(true); }

 private:
  void ChangeState();
  void Show(bool atOnce);
  const std::string& AnimationOf(bool value) const {
    return value ? toggleOnAnimationTriggerName : toggleOffAnimationTriggerName;
  }
};

}  // namespace Quenfold
