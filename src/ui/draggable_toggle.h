#pragma once

#include "platform/input/event_handlers.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_event.h"

namespace Quenfold {

// Stand-in: an on/off switch the player taps (or drags) to the other state; the UI kit grows its
// drawing, dragging and click sound.
class DraggableToggle : public platform::Component, public platform::IPointerClickHandler {
 public:
  bool Value() const { return value_; }
  // Shows the state without raising the change event.
  void SetValue(bool value) { value_ = value; }
  // The player moved it: the new state, then the change event.
  void SwitchTo(bool value) {
    value_ = value;
    onValueChanged.Invoke(value);
  }
  void OnPointerClick(platform::PointerEventData& /*eventData*/) override { SwitchTo(!value_); }

  platform::UIEvent<bool> onValueChanged;

 private:
  bool value_ = false;
};

}  // namespace Quenfold
