/*
 * Declares the modal that shows the weekly tournament board, with its two slide panels and the
 * flags that steer them. Modal events come in through IModalEventListener, and a caller sets
 * options through ILeaderboardModalSetup. The two setup overrides just store flags, so a choice
 * matters from the moment other code reads it. Scene objects, views and managers are raw pointers
 * that start null, while the modal's view model is reached through a handle.
 */
#pragma once

#include "core/base/qf_behaviour.h"
#include "leaderboards/i_leaderboard_modal_setup.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"

namespace platform {
class Button;
}

namespace Quenfold {

class BaseTournamentManager;
class ILeaderboardTypes;
class LeaderboardTimerView;
class LeaderboardTournamentLandmarksRanksViewModel;
class QuestManager;

namespace Modals {
class ModalViewModel;
}

// The weekly tournament board: after a win the user's avatar and score fly into its row and the row
// climbs, then the quests panel (when quests moved on) and the start-tournament panel slide in.
// Opened by the user it shows the ranks in place and reports the opening and the closing.
class LeaderboardTournamentModal : public QFBehaviour, public Modals::IModalEventListener, public ILeaderboardModalSetup {
 public:
  static constexpr float kOutY = -1500.0f;

  // Sets two flags: besides turning the rank-up animation off, it marks the modal as opened by the
  // user, so a caller gets that behaviour too. Neither flag is cleared here.
  void ForceDisableRankUpAnimation() override {
    openedByUser = true;
    forceDisableRankUpAnimation = true;
  }
  void EnableAutoHide() override { autoHide = true; }

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalEnter(Events::ModalChannel::AtModalEnter& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  void OnBlockerClick();
  void QuestSlideBackgroundClicked();
  bool ShowQuestsSlide();
  void ShowStartTournamentSlide();
  void StartButtonClicked();
  void Finish();

  LeaderboardTimerView* timer = nullptr;
  platform::SceneObject* inputBlocker = nullptr;
  platform::Button* leaderboardButton = nullptr;
  platform::SceneObject* DummyAvatar = nullptr;
  platform::SceneObject* DummyTournamentScore = nullptr;
  platform::SceneObject* slide1BackgroundClickHandler = nullptr;
  platform::SceneObject* slide1Quests = nullptr;
  platform::SceneObject* slide2StartTournament = nullptr;
  platform::SceneObject* balanceHolder = nullptr;
  float timeOnScreen = 4.0f;
  float regularRankUpnDelay = 2.5f;
  // Stays false unless EnableAutoHide() or an outside write to this public field turns it on.
  bool autoHide = false;

  // Read it through Get() and test the result, since the view model can be gone before this
  // object.
  platform::Handle<Modals::ModalViewModel> myModalView;
  platform::Tween autoCloseSequence;
  ILeaderboardTypes* ldbTypesManager = nullptr;
  LeaderboardTournamentLandmarksRanksViewModel* ldbView = nullptr;
  BaseTournamentManager* tournamentManager = nullptr;
  QuestManager* questManager = nullptr;
  bool canClose = false;
  bool infoBubbleIsOpened = false;
  bool timerReachedZero = false;
  bool forceDisableRankUpAnimation = false;
  bool foundUserPositionForAnimation = false;
  bool openedByUser = false;
  bool questModalOpened = false;

 private:
  IEventBus& Bus();
  ILeaderboardTypes* GetLdbTypesManager();
  void Init();
  void ActivateCountdown();
  // Leaving out `then` gives an empty std::function; calling that throws, so test it first.
  void Move(platform::SceneObject* panel, bool in, std::function<void()> then = nullptr);
  void CloseQuestsSlide();
  void CloseWithDelay();
  bool wired_ = false;
};

}  // namespace Quenfold
