/*
 * Runs a menu that offers to continue or quit and closes its modal either way. The view model
 * turns a press into a Finish call on the modal, which keeps the choice in resetStack until the
 * out-animation ends; a quit then publishes the new-game event, after the menu's exit has been
 * announced. The two classes find each other as components of one scene object.
 */
#include "round/screens/new_game_menu_modal.h"

#include "core/bus/event_bus.h"
#include "navigation/core/modal_view_model.h"
#include "orlun_view/menu_bar_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "round/game_channel.h"

namespace Quenfold {

void NewGameMenuModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  viewModel = GetSceneObject()->GetComponent<NewGameMenuViewModel>();
}

void NewGameMenuModal::AtModalShow(Events::ModalChannel::AtModalShow&) {
  EventBus::Instance().Publish(MenuBarChannel::OpenNewGameContextMenu(false));
}

void NewGameMenuModal::AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay&) {
  if (viewModel) viewModel->Continue();
}

void NewGameMenuModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) {
  if (viewModel) viewModel->Continue();
}

void NewGameMenuModal::AtModalExit(Events::ModalChannel::AtModalExit&) { AnnounceExit(); }

void NewGameMenuModal::AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished&) {
  // A menu closed without a transition has no exit step of its own: the end of its out-animation is
  // its exit.
  AnnounceExit();
  // The round ends only once the menu is gone.
  if (resetStack) EventBus::Instance().Publish(GameChannel::NewGameSinglePlayerPressed(false));
}

// When both the exit and the end of the out-animation arrive, the flag lets the first publish and
// drops the second.
void NewGameMenuModal::AnnounceExit() {
  if (exitAnnounced_) return;
  exitAnnounced_ = true;
  EventBus::Instance().Publish(MenuBarChannel::CloseNewGameContextMenu());
}

// The choice is stored before the view is told to finish, so the out-animation handler finds it
// set even if closing completes at once.
void NewGameMenuModal::Finish(bool leave) {
  resetStack = leave;
  if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
}

void NewGameMenuViewModel::Start() {
  QFBehaviour::Start();
  myModal = GetSceneObject()->GetComponent<NewGameMenuModal>();
  // The listeners capture a handle instead of this, so a press after the view model is gone does
  // nothing.
  platform::Handle<NewGameMenuViewModel> self(this);
  if (platform::Button* button = continueButton.Get()) {
    button->OnClick().AddListener([self] {
      if (NewGameMenuViewModel* model = self.Get()) model->Continue();
    });
  }
  if (platform::Button* button = quitButton.Get()) {
    button->OnClick().AddListener([self] {
      if (NewGameMenuViewModel* model = self.Get()) model->Quit();
    });
  }
}

void NewGameMenuViewModel::Continue() {
  ToggleButtons(false);
  if (myModal) myModal->Finish(false);
  EventBus::Instance().Publish(MenuBarChannel::CloseNewGameContextMenu());
}

// Publishes nothing itself: the modal's exit handlers announce the close, and the stored true
// starts the new game afterwards.
void NewGameMenuViewModel::Quit() {
  ToggleButtons(false);
  if (myModal) myModal->Finish(true);
}

void NewGameMenuViewModel::ToggleButtons(bool interactable) {
  if (platform::Button* button = continueButton.Get()) button->SetInteractable(interactable);
  if (platform::Button* button = quitButton.Get()) button->SetInteractable(interactable);
}

}  // namespace Quenfold
