#pragma once

#include <memory>
#include <string>

#include "events/cards/dashboard_event_modal.h"
#include "platform/scene/handle.h"

namespace Quenfold {
class ILeaderboardTypes;
class LeaderboardBase;
class SmarterCountdown;
}  // namespace Quenfold

namespace Quenfold::DashboardEvents {

// A completed challenge's card: while the event has a day or more to run, the time until the
// leaderboard reset that makes it playable again.
class ChallengeCompleteModalBase : public DashboardEventModal {
 public:
  static constexpr const char* kRestartKey = "DASHBOARD_EVENT_RESTART_COUNTDOWN";

  explicit ChallengeCompleteModalBase(std::string countdownName) : countdownName_(std::move(countdownName)) {}
  ~ChallengeCompleteModalBase() override;

  void SetUIContent() override;
  void InitCountdown();

  platform::Handle<platform::Image> eventImage;
  platform::Handle<platform::Text> eventExtraInfoText;
  platform::Handle<platform::Text> eventTimerStartText;
  LeaderboardBase* ldb = nullptr;
  ILeaderboardTypes* ldbTypesManager = nullptr;
  std::unique_ptr<SmarterCountdown> countdown;

 protected:
  void OnDestroy() override;

 private:
  void DropCountdown();
  void WriteRestart(SmarterCountdown& running);
  std::string countdownName_;
};

// The running speed climber's card: the set's wins, minutes and reward.
class SpeedClimberDashboardEventModal : public DashboardEventModal {
 public:
  void SetUIContent() override;
  void UpdateText();
  platform::Handle<platform::Text> eventInfoText;
};

class SpeedClimberDashboardEventCompleteModal : public ChallengeCompleteModalBase {
 public:
  SpeedClimberDashboardEventCompleteModal() : ChallengeCompleteModalBase("SpeedClimberCompleteTimerView") {}
};

// The running win streak's card: the wins in a row needed and the reward.
class WinStreakDashboardEventModal : public DashboardEventModal {
 public:
  void SetUIContent() override;
  void UpdateText();
  platform::Handle<platform::Text> eventInfoText;
};

class WinStreakDashboardEventCompleteModal : public ChallengeCompleteModalBase {
 public:
  WinStreakDashboardEventCompleteModal() : ChallengeCompleteModalBase("WinStreakCompleteTimerView") {}
};

}  // namespace Quenfold::DashboardEvents
