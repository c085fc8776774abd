/*
 * Turns a press and click on the close button into AtModalTouchClose(false), first on the modal's
 * bus and then on the master bus, with a throttle in front of both.
 */
#include "navigation/core/modal_close_button.h"

#include <string>

#include "core/util/logger.h"
#include "core/bus/event_bus.h"
#include "navigation/core/modal_channel.h"
#include "platform/scene/scene_object.h"

namespace Quenfold::Modals {

void ModalCloseButton::OnPointerDown(platform::PointerEventData&) { pointerDownCalled = true; }

void ModalCloseButton::OnPointerClick(platform::PointerEventData&) {
  // A drag that ends on the button does not close.
  if (!pointerDownCalled) return;
  if (callback == nullptr) callback = std::make_unique<ThrottleCallback>([this] { Close(); }, kThrottleName);
  callback->Trigger();
  // Cleared even if the throttle holds this click back, so a further click needs a new press
  // first.
  pointerDownCalled = false;
}

void ModalCloseButton::Close() {
  // Without a modal bus the master bus hears nothing either.
  if (bus == nullptr) {
    platform::SceneObject* parent = GetSceneObject()->Parent();
    Logger::Error("ModalCloseButton doesnot have modal bus" + (parent ? parent->Name() : std::string()));
    return;
  }
  bus->Publish(Events::ModalChannel::AtModalTouchClose(false));
  EventBus::Instance().Publish(Events::ModalChannel::AtModalTouchClose(false));
}

}  // namespace Quenfold::Modals
