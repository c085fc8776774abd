#pragma once

#include <string>

#include "leaderboards/screens/leaderboard_lose_modal_base.h"

namespace platform {
class Text;
}

namespace Quenfold {

class QuestManager;
class QuestsV2ViewModel;
class TournamentManagerQFModule;

// The lose modal of builds with the balances: the quest panel first when the quests moved on,
// then last week's result as a new week begins, then the start-tournament panel with the
// cooldown and the balances, each sliding in by its named animation.
class LeaderboardLoseModalWithQuests : public LeaderboardLoseModalBase {
 public:
  static constexpr float kOutY = -2000.0f;
  static constexpr const char* kQuestsSlot = "slot_quests_v2_prefab";

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;

  // Layout hooks: the named animations' ends and the panels' buttons.
  void QuestInAnimationFinished();
  void QuestOutAnimationFinished();
  void LastWeekSlideClosed();
  void LastWeekSlideInAnimationFinished() {}
  void LastWeekSlideOutAnimationFinished() { ShowStartTournamentSlide(); }
  void OnBlockerClick();
  void CloseQuestsPanel();

  platform::SceneObject* questsSlide = nullptr;
  platform::SceneObject* lastWeekResultSlide = nullptr;
  platform::SceneObject* startTournamentSlide = nullptr;
  platform::SceneObject* balanceHolder = nullptr;
  platform::SceneObject* cooldownHolder = nullptr;
  platform::Text* lastWeekText = nullptr;
  platform::Text* cooldownText = nullptr;
  platform::SceneObject* balanceBlocker = nullptr;
  platform::SceneObject* costText = nullptr;

  QuestManager* questManager = nullptr;
  QuestsV2ViewModel* questViewModel = nullptr;
  TournamentManagerQFModule* tournamentModule = nullptr;
  bool questPopupIsOpen = false;
  bool infoBubbleIsOpened = false;

 protected:
  void AfterAttach() override;
  platform::Routine ShowModal() override;
  void TournamentCooldownTimerValueChanged(const std::string& text) override;

 private:
  void AttachQuestsPanel();
  void AttachBalance();
  void ShowStartTournamentSlide();
  bool questsClosing_ = false;
};

}  // namespace Quenfold
