/*
 * Runs the quit menu from its entrance to the end of the application. Finish and ExitApp record
 * the player's choice in quitButtonPressed and share Close, which announces the choice and
 * finishes the view. With custom animations Close goes through a throttle to ExitStep; without
 * them it acts at once. The application itself quits only after the out animation has finished, so
 * listeners hear of the exit first.
 */
#include "navigation/screens/quit_menu_vm.h"

#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/quit_screen_channel.h"
#include "platform/system/application.h"
#include "platform/ui/button.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

QuitMenuVM::QuitMenuVM() = default;
QuitMenuVM::~QuitMenuVM() = default;

void QuitMenuVM::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  // The buttons wake up when the menu has come in.
  SetButtonsInteractable(false);
  // Without custom animations no throttle is made, and Close takes its direct branch, which does
  // not need one.
  if (!hasCustomAnimations) return;
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kEnterAnimation);
  finishDebouncer = std::make_unique<ThrottleCallback>([this] { ExitStep(); }, "QuitMenuVM");
  finishDebouncer->throttleTime = exitDelay;
}

void QuitMenuVM::AtModalShow(Events::ModalChannel::AtModalShow&) {
  EventBus::Instance().Publish(QuitScreenChannel::QuitAppMenuOpened());
}

void QuitMenuVM::AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay&) { Finish(); }

void QuitMenuVM::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) { Finish(); }

void QuitMenuVM::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {
  SetButtonsInteractable(true);
  entered = true;
}

void QuitMenuVM::AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished&) {
  if (quitButtonPressed) StartRoutine(SlowQuit());
}

void QuitMenuVM::Finish() {
  // Once the menu is leaving, the choice it announced stands.
  if (exiting) return;
  quitButtonPressed = false;
  Close();
}

// The choice is set before Close because the closed event carries it, and it is read again when
// the out animation ends.
void QuitMenuVM::ExitApp() {
  if (exiting) return;
  quitButtonPressed = true;
  Close();
}

void QuitMenuVM::Close() {
  if (!hasCustomAnimations) {
    // Set before publishing, so that a listener calling Finish or ExitApp in response returns at
    // once and cannot change the choice or announce it twice.
    exiting = true;
    EventBus::Instance().Publish(QuitScreenChannel::QuitAppMenuClosed(quitButtonPressed));
    if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
    return;
  }
  // Presses before the menu has come in are ignored; the throttle lets one exit through.
  if (entered && finishDebouncer != nullptr) finishDebouncer->Trigger();
}

void QuitMenuVM::ExitStep() {
  exiting = true;
  // The enter tweens are stopped before the exit ones start, so that the two sets do not animate
  // the same children together.
  AnimationHelper::KillTweenAnimationsInChildren(GetSceneObject(), kEnterAnimation);
  SetButtonsInteractable(false);
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kExitAnimation);
  EventBus::Instance().Publish(QuitScreenChannel::QuitAppMenuClosed(quitButtonPressed));
  if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
}

void QuitMenuVM::SetButtonsInteractable(bool interactable) {
  for (const auto& handle : buttons) {
    if (platform::Button* button = handle.Get()) button->SetInteractable(interactable);
  }
}

// The wait for the next frame is also what makes this function a coroutine, as its Routine return
// type requires.
platform::Routine QuitMenuVM::SlowQuit() {
  platform::Application::Quit();
  co_await platform::NextFrame();
}

}  // namespace Quenfold
