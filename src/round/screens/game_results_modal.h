#pragma once

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace Quenfold {

class IEndGameResult;
class IGameResultsVM;
class TournamentManager;
namespace Modals {
class ModalViewModel;
}

// The results screen's modal behaviour: starts its view model when the screen shows and, once the
// screen's out-animation ended, may show an interstitial, closes the screen and, after a lost
// tournament round with magic left, sends the player to the after-loss screens.
class GameResultsModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kInterstitialZone = "INTERSTITIAL_AFTER_ROUND";

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  platform::Handle<Modals::ModalViewModel> myModalView;
  IGameResultsVM* viewModel = nullptr;
  TournamentManager* tm = nullptr;

 protected:
  void OnDestroy() override;

 private:
  void AtResultsFinished(const IEndGameResult* result);
};

}  // namespace Quenfold
