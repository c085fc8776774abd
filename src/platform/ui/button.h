#pragma once

#include "platform/input/event_handlers.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

// A control that raises onClick when clicked while active and interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<>& OnClick() { return onClick_; }

  void OnPointerClick(PointerEventData& eventData) override;
  // Raises onClick as a click would (nothing when inactive or not interactable).
  virtual void Press();

 private:
  UIEvent<> onClick_;
};

}  // namespace platform
