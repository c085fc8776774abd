#pragma once

#include <string>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace Quenfold {

class LeaderboardRanksViewModel;

namespace Modals {
class ModalViewModel;
}

// The weekly board after a won tournament: the user's avatar lands in its row, the row climbs, and
// play goes on to what follows a win while close asks for a rating.
class LeaderboardWinModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kTag = "LDBWINM";
  static constexpr const char* kAfterWinZone = "INTERSTITIAL_AFTER_TOURNEY_WIN";
  static constexpr const char* kAfterWinClosedZone = "INTERSTITIAL_AFTER_TOURNEY_WIN_CLOSED";

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalEnter(Events::ModalChannel::AtModalEnter& e) override;
  void AtModalExit(Events::ModalChannel::AtModalExit& e) override;
  void AtModalHide(Events::ModalChannel::AtModalHide& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  // A modal shown without an enter transition starts its landing here.
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;

  void AtNextButtonClick();
  void AtTouchUserAfterSwipeHint();
  void LastWeekSlideFinishedInAnimation() {}
  void AtModalInAnimationFinished();
  void Play();

  platform::Handle<Modals::ModalViewModel> myModalView;
  platform::SceneObject* DummyAvatar = nullptr;
  platform::SceneObject* swipeContainer = nullptr;
  platform::SceneObject* slide1 = nullptr;
  platform::SceneObject* slide2 = nullptr;
  LeaderboardRanksViewModel* ldbView = nullptr;
  platform::SceneObject* timerResetGO = nullptr;
  platform::Text* lastWeekText = nullptr;
  platform::Button* playButton = nullptr;
  bool canClose = false;

 private:
  IEventBus& Bus();
  void Setup();
  void LandAvatar();
  void ShowSwipeHint();
  void AfterRankAnimation();
  // Shows the zone's interstitial when one is ready, then goes on; at once otherwise.
  void AfterInterstitial(const char* zone, std::function<void()> then);
  void Enter();
  bool setUp_ = false;
  bool entered_ = false;
  bool playWired_ = false;
};

}  // namespace Quenfold
