#pragma once

#include "platform/input/event_handlers.h"
#include "platform/scene/component.h"

namespace Quenfold {

// On the "TouchInputLayer" object that the round's screen switches on to block touches to
// everything under it: it takes the clicks and does nothing with them.
class TouchInputLayer : public platform::Component, public platform::IPointerClickHandler {
 public:
  void OnPointerClick(platform::PointerEventData& eventData) override;
};

}  // namespace Quenfold
