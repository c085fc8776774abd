#pragma once

#include <string>

#include "leaderboards/screens/leaderboard_lose_modal_base.h"

namespace platform {
class Text;
}

namespace Quenfold {

class TournamentWithoutCooldownManager;

// After a lost tournament: the weekly board with its reset timer, last week's result when a new
// week has just begun, and the start-tournament panel with the cooldown; it closes when the
// cooldown ends.
class LeaderboardLoseModal : public LeaderboardLoseModalBase {
 public:
  void AtNextButtonClick();
  void Slide1FinishedOutAnimation() { ShowSlide2(); }

  platform::Text* cooldownText = nullptr;
  platform::SceneObject* slide1 = nullptr;
  platform::SceneObject* slide2 = nullptr;
  platform::SceneObject* resetTimerSlot = nullptr;
  platform::SceneObject* slide2TWNCD = nullptr;
  platform::Text* lastWeekText = nullptr;
  TournamentWithoutCooldownManager* tournamentWNCDManager = nullptr;
  bool hasBalanceSlot = false;

 protected:
  void AfterAttach() override;
  platform::Routine ShowModal() override;
  void TournamentCooldownTimerValueChanged(const std::string& text) override;

 private:
  void ShowSlide2();
};

}  // namespace Quenfold
