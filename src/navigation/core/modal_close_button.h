#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "core/time/throttle_callback.h"
#include "platform/input/event_handlers.h"

namespace Quenfold {
class IEventBus;
}

namespace Quenfold::Modals {

// The frame's close button. A click that follows a press on it publishes AtModalTouchClose on
// the modal's bus, then on the master bus (for the button sound); clicks come through at most
// once a second.
class ModalCloseButton : public QFBehaviour, public platform::IPointerDownHandler, public platform::IPointerClickHandler {
 public:
  static constexpr const char* kThrottleName = "ModalCloseButton";

  void OnPointerDown(platform::PointerEventData& eventData) override;
  void OnPointerClick(platform::PointerEventData& eventData) override;

  // The modal's bus, set by the modal view.
  std::shared_ptr<IEventBus> bus;
  bool pointerDownCalled = false;

 private:
  void Close();

  std::unique_ptr<ThrottleCallback> callback;
};

}  // namespace Quenfold::Modals
