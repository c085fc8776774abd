#pragma once

#include <memory>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class Text;
}

namespace Quenfold {

class LeaderboardRanksViewModel;
class SmarterCountdown;
class TournamentManager;
class TournamentWithoutCooldownManager;

namespace Modals {
class ModalViewModel;
}

// After a lost tournament: the weekly board with its reset timer, last week's result when a new
// week has just begun, and the start-tournament panel with the cooldown; it closes when the
// cooldown ends.
class LeaderboardLoseModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kInterstitialZone = "INTERSTITIAL_IN_COOLDOWN_LOST";
  static constexpr const char* kNoCooldownFirstTournaments = "We reset the cooldown, because #222 no CD first tournament";

  LeaderboardLoseModal();
  ~LeaderboardLoseModal() override;
  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalHide(Events::ModalChannel::AtModalHide& /*e*/) override { canClose = false; }
  void AtModalExit(Events::ModalChannel::AtModalExit& /*e*/) override { canClose = false; }
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& /*e*/) override { canClose = true; }
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;

  void AtNextButtonClick();
  void Slide1FinishedOutAnimation() { ShowSlide2(); }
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
  platform::Text* cooldownText = nullptr;
  platform::SceneObject* slide1 = nullptr;
  platform::SceneObject* slide2 = nullptr;
  platform::SceneObject* resetTimerSlot = nullptr;
  platform::SceneObject* slide2TWNCD = nullptr;
  platform::Text* lastWeekText = nullptr;
  TournamentWithoutCooldownManager* tournamentWNCDManager = nullptr;

 private:
  IEventBus& Bus();
  void AfterAttach();
  platform::Routine ShowModal();
  void ShowSlide2();
  void DropCountdown();
  void ResetStack();
};

}  // namespace Quenfold
