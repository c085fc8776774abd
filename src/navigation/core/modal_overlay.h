#pragma once

#include "core/base/qf_behaviour.h"
#include "platform/input/event_handlers.h"
#include "platform/scene/handle.h"

namespace Quenfold::Modals {

class ModalViewModel;

// The dimmed full-screen background of a modal: a tap, or the start of a drag, on it publishes
// AtModalClickOverlay on the modal's bus.
class ModalOverlay : public QFBehaviour,
                     public platform::IPointerClickHandler,
                     public platform::IBeginDragHandler,
                     public platform::IDragHandler {
 public:
  void OnPointerClick(platform::PointerEventData& eventData) override;
  void OnBeginDrag(platform::PointerEventData& eventData) override;
  void OnDrag(platform::PointerEventData&) override {}
  void OnTouch(bool isStartDrag);

  platform::Handle<ModalViewModel> modalViewModel;
  bool debug = true;
};

}  // namespace Quenfold::Modals
