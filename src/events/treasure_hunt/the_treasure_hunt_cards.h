#pragma once

#include <string>

#include "events/cards/dashboard_event_modal.h"
#include "platform/scene/handle.h"

namespace Quenfold {
class ILeaderboardTypes;
class LeaderboardBase;
class SmarterCountdown;
}  // namespace Quenfold

namespace Quenfold::DashboardEvents {

class TheTreasureHuntEventRules;

// The running hunt's card: its reward, and the time left of the hunt's challenge (the event's
// window or the leaderboard's, whichever ends first) instead of the event's own countdown.
class TheTreasureHuntDashboardEventModal : public DashboardEventModal {
 public:
  ~TheTreasureHuntDashboardEventModal() override;

  void SetUIContent() override;
  void AtLanguageUpdated() override;
  void SetEventTimer() override;
  void UpdateTexts();

  platform::Handle<platform::Text> eventInfoText;
  platform::Handle<platform::Text> eventRewardText;
  SmarterCountdown* challengeTimer = nullptr;

 protected:
  void OnDestroy() override;

 private:
  struct ChallengeListener;
  void DropChallengeListener();
};

// The card once the player completed the hunt: while a day or more is left of the event, the
// time until the challenge can start again.
class TheTreasureHuntDashboardEventCompleteModal : public DashboardEventModal {
 public:
  static constexpr const char* kRestartKey = "DASHBOARD_EVENT_RESTART_COUNTDOWN";

  ~TheTreasureHuntDashboardEventCompleteModal() override;

  void SetUIContent() override;
  void InitCountdown(bool countUntilRestart);

  platform::Handle<platform::Text> eventExtraInfoText;
  platform::Handle<platform::Text> eventTimerStartText;
  LeaderboardBase* ldb = nullptr;
  ILeaderboardTypes* ldbTypesManager = nullptr;
  SmarterCountdown* countdown = nullptr;
  std::string countdownKey;

 protected:
  void OnDestroy() override;

 private:
  struct RestartListener;
  void DropRestartListener();
  void WriteCountdown(SmarterCountdown& running);
};

}  // namespace Quenfold::DashboardEvents
