#pragma once

#include "basement/basement_transition_manager.h"
#include "core/base/qf_model.h"
#include "platform/base/liveness.h"

namespace Quenfold {

class DashboardEvent;
class DashboardEventsManager;
class DXLManager;
class IFtueStorage;

// Moves the player into the basement when its event's popup says so and back out when the run's
// own event ends: gone from a list the server answered, finished, past its post period's popup, or
// replaced by another basement event. A list kept from before, or another event listed first,
// leaves the run alone.
class BasementTransitions : public BasementTransitionManager, public QFModel {
 public:
  static constexpr const char* kRepeatFtueKey = "basement_repeat_ftue_ppkey";

  BasementTransitions();
  ~BasementTransitions() override;

  void SetBasementSlugAndType() override;
  void StartTransitionToBasement() override;
  void StartTransitionFromBasement() override;
  void SetTransitionToBasementComplete();
  bool IsTransitionToBasementComplete() const override;
  void ResetBasementStorage();
  void CheckEventHasEndedWithDelay();
  void CheckEventHasEnded();

  bool resetOrlun = false;

 private:
  // The active event when it is a basement event, else none.
  const DashboardEvent* ActiveBasementEvent() const;
  // The popup rule of an event in its post period.
  void LeaveAfterPost(const DashboardEvent& event);

  IFtueStorage* ftueManager = nullptr;
  DXLManager* dxlManager = nullptr;
  DashboardEventsManager* eventsManager = nullptr;
  // The delayed end check finds the manager gone.
  platform::Liveness liveness_{platform::Liveness::OnFirstUse{}};
};

}  // namespace Quenfold
