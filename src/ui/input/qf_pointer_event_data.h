#pragma once

#include "platform/input/pointer_event_data.h"
#include "platform/maths/vector.h"

namespace Quenfold {

// One pointer event of the engine with its points in world space. The UI draws on overlay
// canvases, whose world is the screen: a point keeps its x and y and lies at depth 0.
struct QFPointerEventData {
  explicit QFPointerEventData(platform::PointerEventData& event)
      : originalEvent(&event),
        worldPositionCurrent{event.position.x, event.position.y, 0.0f},
        worldPositionPress{event.pressPosition.x, event.pressPosition.y, 0.0f} {}

  platform::PointerEventData* originalEvent;  // valid while the event is delivered
  platform::Vector3 worldPositionCurrent;
  platform::Vector3 worldPositionPress;
};

}  // namespace Quenfold
