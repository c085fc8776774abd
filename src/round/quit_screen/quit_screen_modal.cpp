/*
 * Carries the frame's attach and close events to the view model on the same scene object, and the
 * view model's closing requests back to the frame.
 */
#include "round/quit_screen/quit_screen_modal.h"

#include "navigation/core/modal_view_model.h"
#include "round/quit_screen/quit_screen_view_model.h"

namespace Quenfold {

void QuitScreenModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  quitScreenViewModel = GetSceneObject()->GetComponent<QuitScreenViewModel>();
  if (quitScreenViewModel != nullptr) quitScreenViewModel->Init(isInTree);
}

void QuitScreenModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) {
  if (quitScreenViewModel != nullptr) quitScreenViewModel->Continue();
}

// The handle is resolved at each call, so a request with no live frame does nothing.
void QuitScreenModal::Finish() {
  if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
}

void QuitScreenModal::FinishAtOnce() {
  if (Modals::ModalViewModel* view = myModalView.Get()) view->FinishFeature();
}

}  // namespace Quenfold
