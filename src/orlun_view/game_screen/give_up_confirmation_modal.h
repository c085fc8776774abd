#pragma once

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
}

namespace Quenfold {

class RuntimeFeatureBundle;
namespace Modals {
class ModalViewModel;
}

// What the new-game button asks while the game has no shops: give the round up, which loses it
// and deals the next round from the floor a loss gives, or go on playing. It is the new-game
// shop's layout without a store: the give-up question, what the run becomes, continue and quit.
class GiveUpConfirmationModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kFeatureSlug = "NewGameShop";
  static constexpr const char* kResourceSlug = "GiveUpConfirmation";
  static constexpr const char* kSkin = "default";
  // The panel that tells the floor, score and multiplier after the give-up.
  static constexpr const char* kGiveUpInfoFeature = "ShopModals";
  static constexpr const char* kGiveUpInfoTemplate = "OrlunGiveUpInfo";
  static constexpr const char* kGiveUpInfoSlot = "give_up_info";

  // The question's and the give-up panel's templates, in the build's bundle from start-up.
  static void Register(RuntimeFeatureBundle& bundle);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  // Go on playing.
  void Continue();
  // Give the round up.
  void Quit();

  platform::Handle<platform::Button> continueButton;
  platform::Handle<platform::Button> quitButton;
  // Presses this soon after the question came are dropped: the tap that opened it may go on.
  float closeDelayInterval = 0.5f;

 protected:
  void Start() override;

 private:
  bool PressTooEarly() const;
  void FinishModal();
  void SetButtonsInteractable(bool interactable);

  platform::Handle<Modals::ModalViewModel> myModalView;
  float modalOpenedTime = 0.0f;
  bool canClose = true;
};

}  // namespace Quenfold
