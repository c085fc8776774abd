/*
 * Declares the component behind the quit menu. It is a scene behaviour that also listens to its
 * modal's events, from attach and show to overlay or close clicks and the end of either animation.
 * The two public actions are wired to its buttons by the screen templates, which also fill the
 * button list.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/frame/routine.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
}

namespace Quenfold {

class ThrottleCallback;
namespace Modals {
class ModalViewModel;
}

// The quit-app menu: stay, or leave the application once the menu has played its exit.
class QuitMenuVM : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kEnterAnimation = "ENTER";
  static constexpr const char* kExitAnimation = "EXIT";

  QuitMenuVM();
  // Defined out of line because finishDebouncer is a unique_ptr to a class only forward-declared
  // here, and deleting it needs the complete type.
  ~QuitMenuVM() override;

  // Stay in the game.
  void Finish();
  // Leave the application.
  void ExitApp();

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;
  void AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished& e) override;

  // Filled by BuildQuitMenu, the stay button first and the quit button second.
  std::vector<platform::Handle<platform::Button>> buttons;
  bool hasCustomAnimations = true;
  float exitDelay = 3.0f;
  bool Entered() const { return entered; }

 private:
  void Close();
  void ExitStep();
  void SetButtonsInteractable(bool interactable);
  platform::Routine SlowQuit();

  platform::Handle<Modals::ModalViewModel> myModalView;
  std::unique_ptr<ThrottleCallback> finishDebouncer;
  bool entered = false;
  bool quitButtonPressed = false;
  bool exiting = false;
};

}  // namespace Quenfold
