#pragma once

#include <string>

#include "core/time/smarter_countdown.h"
#include "events/dashboard_event_internal_manager.h"

namespace Quenfold::DashboardEvents {

// Stand-in: the speed-climber event's rules as the debug menu and the title label read them; the
// event grows it.
class SpeedClimberDashboardEventManager : public DashboardEventInternalManagerBase {
 public:
  static constexpr const char* kFunctionalityBundle = "speed_climber";

  void AddListeners() override {}
  std::string GetManagerEventBundle() override { return kFunctionalityBundle; }
  int GetCurrentProgress() override { return numberOfWins; }
  int GetRequiredProgress() override { return -1; }

  // The countdown of the running set, none between sets.
  SmarterCountdown* GetCustomTimer() const { return eventCountdown; }
  bool HasCustomTimer() const { return eventCountdown != nullptr; }
  bool IsCustomTimerRunning() const {
    return eventCountdown != nullptr && eventCountdown->CurrentStatus() == SmarterCountdown::Status::Started;
  }

  SmarterCountdown* eventCountdown = nullptr;
  int numberOfWins = -1;
};

}  // namespace Quenfold::DashboardEvents
