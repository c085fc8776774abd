#pragma once

#include <memory>
#include <string>

#include "core/base/qf_behaviour.h"
#include "leaderboards/i_leaderboard_modal_setup.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace Quenfold {

class ILeaderboardTypes;
class LeaderboardRanksViewModel;
class LeaderboardTimerView;
class OrlunLeaderboardManager;
class PlayerStorageOrlunBase;

namespace Modals {
class ModalViewModel;
}

// The Orlun leaderboard screen: the four-row list under a daily or hall-of-fame title, its rank-up
// animation, the reset countdown, and a close of its own a few seconds after a round's opening.
class OrlunLeaderboardModal : public QFBehaviour, public Modals::IModalEventListener, public ILeaderboardModalSetup {
 public:
  static constexpr const char* kRanksFeature = "OrlunLeaderboardRanks";
  static constexpr const char* kRanksPrefab = "Ranks";
  static constexpr const char* kRanksSlot = "leaderboard_ranks_win";

  void EnableAutoHide() override { autoHide = true; }
  void ForceDisableRankUpAnimation() override { forceDisableRankUpAnimation = true; }

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;
  void AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished& e) override;

  void ActivateTimer();
  void StartRankAnimation();
  void CloseWithDelay();
  void Finish();

  platform::Handle<Modals::ModalViewModel> myModalView;
  bool autoHide = false;
  bool canClose = false;
  LeaderboardTimerView* timer = nullptr;
  std::string titleDailyKey = "LDB_TITLE_DAILY";
  std::string titleHofKey = "LDB_TITLE_HOF";
  platform::Text* leaderboardTitle = nullptr;
  float closeButtonShowDelay = 1.0f;
  float rankUpAnimationDelay = 1.0f;
  float timeOnScreen = 4.0f;
  platform::Tween enableCloseSequence;
  platform::Tween autoCloseSequence;
  LeaderboardRanksViewModel* ldbView = nullptr;
  ILeaderboardTypes* ldbTypesManager = nullptr;
  bool forceDisableRankUpAnimation = false;
  bool connectionWasLost = false;
  bool timerReachedZero = false;

 private:
  IEventBus& Bus();
  ILeaderboardTypes* TypesManager();
  void AtLostInternetConnection();
  void AtConnectRequestFinished(bool connected);
  bool rankListHooked_ = false;
};

class NewLeaderboardMenuModal;

// The menu's view: the last daily result, and the play button that pays it.
class NewLeaderboardMenuViewModel : public QFBehaviour {
 public:
  static constexpr const char* kMultiplier = "multiplier";
  void Play();
  void PayOutReward();
  void ToggleButtons(bool enabled);
  void SetText(const std::string& text);
  void SetRewardAmount(int amount) { rewardAmount = amount; }
  void SetSecondaryRewardAmount(int amount, std::string type) {
    secondaryRewardAmount = amount;
    secondaryRewardType = std::move(type);
  }
  void SetStorageInstance(PlayerStorageOrlunBase* instance) { storage = instance; }

  platform::Text* rewardText = nullptr;
  platform::Button* playButton = nullptr;
  int rewardAmount = 0;
  int secondaryRewardAmount = 0;
  std::string secondaryRewardType;
  NewLeaderboardMenuModal* myModal = nullptr;
  PlayerStorageOrlunBase* storage = nullptr;

 protected:
  void Start() override;

 private:
  bool paid_ = false;
};

// The menu shown after a promotion to the hall of fame: it pays the last daily result once and
// clears the stored results.
class NewLeaderboardMenuModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kNoType = "New Leaderboard Menu could not find any valid leaderboard type, using default text!";

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;
  void AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  int GetRewardLdbType(bool checkEvents) const;
  void Finish(bool resetStack);

  platform::Handle<Modals::ModalViewModel> myModalView;
  NewLeaderboardMenuViewModel* viewModel = nullptr;
  OrlunLeaderboardManager* ldbManager = nullptr;
  PlayerStorageOrlunBase* storage = nullptr;
  bool resetStack = false;

 private:
  IEventBus& Bus();
  bool finished_ = false;
};

}  // namespace Quenfold
