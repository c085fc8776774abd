#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/frame/routine.h"
#include "platform/scene/handle.h"

namespace Quenfold {

class LeaderboardRanksViewModel;
class SmarterCountdown;
class TournamentManager;

namespace Modals {
class ModalViewModel;
}

// What both lose modals share: after a lost tournament the cooldown counts down, a close goes back
// (after an interstitial when one shows), and the cooldown's end closes the modal.
class LeaderboardLoseModalBase : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kInterstitialZone = "INTERSTITIAL_IN_COOLDOWN_LOST";
  static constexpr const char* kNoCooldownFirstTournaments = "We reset the cooldown, because #222 no CD first tournament";

  LeaderboardLoseModalBase();
  ~LeaderboardLoseModalBase() override;
  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalHide(Events::ModalChannel::AtModalHide& /*e*/) override { canClose = false; }
  void AtModalExit(Events::ModalChannel::AtModalExit& /*e*/) override { canClose = false; }
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& /*e*/) override { canClose = true; }
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;

  bool CanShowLastWeekSlide();
  std::string GetLastWeekText();

  TournamentManager* tournamentManager = nullptr;
  platform::Handle<Modals::ModalViewModel> myModalView;
  bool anotherModalIsOn = false;
  std::unique_ptr<SmarterCountdown> countdown;
  LeaderboardRanksViewModel* leaderboardRanks = nullptr;
  std::vector<platform::SceneObject*> costObjects;
  int timerSlotYOffsetForNoData = 170;
  bool canClose = false;

 protected:
  IEventBus& Bus();
  virtual void AfterAttach() {}
  virtual platform::Routine ShowModal() = 0;
  virtual void TournamentCooldownTimerValueChanged(const std::string& /*text*/) {}
  virtual void TournamentCooldownTimerFinished() {}
  // Puts the rank list and the reset timer into their slots under the modal.
  void AttachRanksAndTimer();
  // Starts the cooldown countdown once, a frame after the rank list has been set up.
  platform::Routine InitRanksAndStartCountdown();

 private:
  void DropCountdown();
  void ResetStack();
};

}  // namespace Quenfold
