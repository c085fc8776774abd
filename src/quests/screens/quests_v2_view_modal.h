#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
}

namespace Quenfold {

class QuestsV2ViewModel;
class ThrottleCallback;
namespace Modals {
class ModalViewModel;
}

// The quests modal of the main menu: the quest panel over the balances, with dummy play and
// extras buttons that act as the main menu's own once the modal has gone.
class QuestsV2ViewModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kQuestsSlot = "slot_quests_v2_prefab";
  static constexpr const char* kBalanceSlot = "slot_balance";
  static constexpr float kDummyThrottle = 0.5f;
  static constexpr float kExtrasDelay = 0.05f;

  QuestsV2ViewModal();
  ~QuestsV2ViewModal() override;

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;
  void AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay& e) override;
  void AtModalHide(Events::ModalChannel::AtModalHide& e) override;
  void AtModalExit(Events::ModalChannel::AtModalExit& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  // Close, back or overlay: closes an open info bubble first, else the modal, once.
  void Finish();
  void OnBalanceBlockerClick();

  platform::Handle<Modals::ModalViewModel> myModalView;
  QuestsV2ViewModel* questViewModel = nullptr;
  platform::Button* dummyPlayButton = nullptr;
  platform::Button* dummyExtrasButton = nullptr;
  platform::SceneObject* balanceBlocker = nullptr;
  bool infoBubbleIsOpened = false;
  bool playButtonClicked = false;
  bool extrasButtonClicked = false;
  bool canClose = false;

 private:
  void AttachQuestsPanel();
  void AttachBalance();
  void WireDummyButtons();
  std::unique_ptr<ThrottleCallback> playThrottle_;
  std::unique_ptr<ThrottleCallback> extrasThrottle_;
};

}  // namespace Quenfold
