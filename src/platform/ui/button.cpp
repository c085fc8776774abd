/*
 * Left clicks go through Press, so clicks and direct calls meet the same active and interactable
 * test.
 */
#include "platform/ui/button.h"

#include "platform/input/pointer_event_data.h"

namespace platform {

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  Press();
}

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick_.Invoke();
}

}  // namespace platform
