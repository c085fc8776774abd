#pragma once

#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/input/event_handlers.h"
#include "platform/input/pointer_event_data.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class OrlunDebugCollectionSelector;

// Over a floor of the floor generator scene: a tap goes to the topmost item under the pointer
// (the floor's own tap-to-replace), and a long press over overlapping items asks which of their
// slots should answer the next taps.
class OrlunDebugFloorClickHandler : public QFBehaviour,
                                    public platform::IPointerClickHandler,
                                    public platform::IPointerDownHandler,
                                    public platform::IPointerUpHandler {
 public:
  void OnPointerClick(platform::PointerEventData& eventData) override;
  void OnPointerDown(platform::PointerEventData& eventData) override;
  void OnPointerUp(platform::PointerEventData& eventData) override;

  // Where the slot choice is asked; the scene's options panel when not set.
  OrlunDebugCollectionSelector* selector = nullptr;
  float longPressMinimumDuration = 1.5f;
  bool touchStarted = false;
  bool longPress = false;
  platform::PointerEventData lastPointerData;
  double touchStartedTime = 0.0;
  bool longPressFired = false;

 protected:
  void Update() override;

 private:
  // What lies under the pointer, topmost first, this catcher left out.
  std::vector<platform::SceneObject*> Hits(const platform::PointerEventData& eventData) const;
  void RunLongPress();
};

}  // namespace Quenfold
