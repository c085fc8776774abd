#pragma once

#include <memory>
#include <string>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class DashboardEvent;
class DashboardEventsManager;
class ServerDashboardEventsManager;

// The live events' commands of the debug menu, in development builds only: the list printed,
// a forced refresh, completions, toasts, rewards from the sample events, the rule managers
// poked, and each supported bundle's start and end notifications.
class DebugDashboardEvents : public QFBehaviour {
 public:
  static constexpr int kNotificationDelaySeconds = 60;
  static constexpr float kToastSeconds = 7.0f;

  DebugDashboardEvents();
  ~DebugDashboardEvents() override;

  DashboardEventsManager* dashboardEventsManager = nullptr;

 protected:
  void Start() override;

 private:
  void AddCommands();
  void AddNotificationCommands();
  ServerDashboardEventsManager* ServerManager() const;
  // The active event, none logged as an error.
  DashboardEvent* RequireActiveEvent() const;
  void RewardFromSample(std::unique_ptr<DashboardEvent> sample);

  bool commandsAdded_ = false;
  // The reward samples outlive the messages that carry them.
  std::unique_ptr<DashboardEvent> rewardSample_;
};

}  // namespace Quenfold
