#pragma once

#include <vector>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "navigation/core/node_transition.h"
#include "platform/scene/handle.h"

namespace Quenfold {

namespace Modals {
class ModalViewModel;
}

// The tournament start screen's modal: it only gives the start node something to attach, and goes
// as soon as it shows.
class DummyTournamentStartModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;

  platform::Handle<Modals::ModalViewModel> myModalView;
};

// After a won final: the screen comes in, the cup rises, the congratulations show; the base form
// goes by itself 2.5 s after it came in, a touch closes it sooner. Leaving, the cup goes first.
class TournamentWinTransitionModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kAnimationIn = "AnimationIN";
  static constexpr const char* kCupIn = "CupIN";
  static constexpr const char* kCongratsIn = "CongratsIN";
  static constexpr const char* kCupOut = "CupOUT";
  static constexpr const char* kAnimationOut = "AnimationOUT";
  static constexpr float kFinishDelay = 2.5f;
  static constexpr float kFadeOutDelay = 0.3f;

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalEnter(Events::ModalChannel::AtModalEnter& e) override;
  void AtModalExit(Events::ModalChannel::AtModalExit& e) override;

  // Called by the ends of the template's animations.
  void OnAnimationInFinished();
  void OnCupAnimationInFinished();
  void OnCupAnimationOutFinished();
  void OnAnimationOutFinished();
  void FinishModal();

  platform::Handle<Modals::ModalViewModel> myModalView;

 protected:
  virtual void AtAfterModalAttach() {}
  virtual void AtModalClickClose();
  virtual void AfterInAnimationFinished();
  virtual void AfterCupAnimationInFinished() {}
  virtual void AfterCupOutAnimationFinished() {}
  virtual void AfterOutAnimationFinished() {}
  virtual void AfterFadeOutAnimationFinished() {}

 private:
  void OnFadeOutFinished();
};

class QuestsV2ViewModel;

// The win transition with the quest panel and the balances: it stays until the player closes it
// once the panel is in; a close touch while a balance bubble is open only closes the bubble.
class TournamentWinTransitionModalWithQuests : public TournamentWinTransitionModal {
 public:
  static constexpr const char* kQuestsIn = "QUESTS_IN_ANIMATION";
  static constexpr const char* kQuestsOut = "QUESTS_OUT_ANIMATION";
  static constexpr const char* kOtherOut = "OUT_ANIMATION";

  using TournamentWinTransitionModal::AtModalClickClose;

  void AtFinishedQuestsInAnimation();
  void AtFinishedQuestsOutAnimation();
  void OnBlockerClick();
  void EnableCloseButton();

  platform::SceneObject* balanceBlocker = nullptr;
  platform::SceneObject* questsHolder = nullptr;
  std::vector<platform::SceneObject*> otherOutAnimationsContainer;
  QuestsV2ViewModel* questViewModel = nullptr;
  bool infoBubbleIsOpened = false;

 protected:
  void AtAfterModalAttach() override;
  void AtModalClickClose() override;
  void AfterInAnimationFinished() override;
  void AfterCupOutAnimationFinished() override;
};

// From the bracket to the round start: the avatar flies to its place over 2 s, glowing.
class NodeTransitionTreeToStart : public Navigation::NodeTransition {
 public:
  static constexpr float kSeconds = 2.0f;
  NodeTransitionTreeToStart();

 protected:
  void StartExitAnimationElement(Navigation::NodeTransitionCommonElement* fromElement,
                                 Navigation::NodeTransitionCommonElement* toElement) override;
};

// From the bracket to the win screen: the winner flies over in 0.7 s and takes the place of the
// win screen's own avatar.
class NodeTransitionTreeToTWin : public Navigation::NodeTransition {
 public:
  static constexpr float kSeconds = 0.7f;
  NodeTransitionTreeToTWin();

 protected:
  void StartExitAnimationElement(Navigation::NodeTransitionCommonElement* fromElement,
                                 Navigation::NodeTransitionCommonElement* toElement) override;
};

// From the win screen to the leaderboard win screen, which flies the element on itself.
class NodeTransitionTWinToLWin : public Navigation::NodeTransition {
 public:
  NodeTransitionTWinToLWin();

 protected:
  void StartExitAnimationElement(Navigation::NodeTransitionCommonElement* fromElement,
                                 Navigation::NodeTransitionCommonElement* toElement) override;
};

// From the win screen to the tournament leaderboard: the element changes canvas after 1.6 s.
class NodeTransitionTWinToLTournament : public Navigation::NodeTransition {
 public:
  static constexpr float kDelay = 1.6f;
  NodeTransitionTWinToLTournament();

 protected:
  void StartExitAnimationElement(Navigation::NodeTransitionCommonElement* fromElement,
                                 Navigation::NodeTransitionCommonElement* toElement) override;
};

}  // namespace Quenfold
