#pragma once

#include <string>

#include "events/dashboard_event_internal_manager.h"

namespace Quenfold {

// The detective-magic event's tutorial state as the board's magic reads and completes it; the
// event's rules (a later layer) implement it.
class DetectiveMagicEventManager : public DashboardEventInternalManagerBase {
 public:
  static constexpr const char* kFunctionalityBundle = "magic_discover";

  void AddListeners() override {}
  std::string GetManagerEventBundle() override { return kFunctionalityBundle; }
  int GetCurrentProgress() override { return 0; }
  int GetRequiredProgress() override { return 0; }

  virtual bool IsEventFTUEEnabled() const { return false; }
  virtual bool HasSeenFTUEPopup() const { return false; }
  virtual bool IsFTUEComplete() const { return true; }
  virtual void MarkFTUEComplete() {}
  // The event's tutorial may be shown.
  virtual bool CanShowFTUEToUser() const { return false; }
};

}  // namespace Quenfold
