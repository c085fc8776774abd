#pragma once

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
}

namespace Quenfold {

class NewGameMenuViewModel;
namespace Modals {
class ModalViewModel;
}

// The new-game context menu over a single-player round: keep playing, or leave the round for a
// new deal once the menu is gone.
class NewGameMenuModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kFeatureSlug = "NewGameMenu";
  static constexpr const char* kResourceSlug = "NewGameMenuModal";

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalExit(Events::ModalChannel::AtModalExit& e) override;
  void AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished& e) override;

  // Stores the choice and closes the menu (once).
  void Finish(bool resetStack);

  platform::Handle<Modals::ModalViewModel> myModalView;
  NewGameMenuViewModel* viewModel = nullptr;
  bool resetStack = false;

 private:
  void AnnounceExit();
  bool exitAnnounced_ = false;
};

// The menu's two buttons.
class NewGameMenuViewModel : public QFBehaviour {
 public:
  void Continue();
  void Quit();
  void ToggleButtons(bool interactable);

  platform::Handle<platform::Button> continueButton;
  platform::Handle<platform::Button> quitButton;
  NewGameMenuModal* myModal = nullptr;

 protected:
  void Start() override;
};

}  // namespace Quenfold
