/*
 * Passes a tap or the start of a drag on the overlay to the modal's bus as the same message, with
 * nothing to tell the two apart.
 */
#include "navigation/core/modal_overlay.h"

#include "core/bus/event_bus.h"
#include "navigation/core/modal.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/modal_view_model.h"

namespace Quenfold::Modals {

void ModalOverlay::OnPointerClick(platform::PointerEventData&) { OnTouch(false); }

void ModalOverlay::OnBeginDrag(platform::PointerEventData&) { OnTouch(true); }

void ModalOverlay::OnTouch(bool isStartDrag) {
  if (debug) Log("QFMO", isStartDrag ? "OnBeginDrag" : "OnPointerClick");
  ModalViewModel* view = modalViewModel.Get();
  // The handle is set by DrawOverlay; without a view or its model the touch is dropped.
  if (view == nullptr || view->GetModel() == nullptr) return;
  view->GetModel()->myBus().Publish(Events::ModalChannel::AtModalClickOverlay());
}

}  // namespace Quenfold::Modals
