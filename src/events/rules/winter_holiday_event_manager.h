#pragma once

#include <string>

#include "events/dashboard_event_internal_manager.h"

namespace Quenfold::DashboardEvents {

// Stand-in: the winter-holidays event's rules as the debug menu pokes them; the event grows it.
class WinterHolidayEventManager : public DashboardEventInternalManagerBase {
 public:
  static constexpr const char* kFunctionalityBundle = "winter_holidays";

  void AddListeners() override {}
  std::string GetManagerEventBundle() override { return kFunctionalityBundle; }
  int GetCurrentProgress() override { return 0; }
  int GetRequiredProgress() override { return 0; }

  virtual void DebugResetAll() {}
  virtual void DebugSetComplete() {}
};

}  // namespace Quenfold::DashboardEvents
