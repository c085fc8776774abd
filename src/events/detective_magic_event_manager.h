#pragma once

#include <string>

#include "events/dashboard_event_internal_manager.h"

namespace Quenfold {

// Stand-in: the detective-magic event's tutorial state that the board's magic reads and completes; the
// dashboard events grow it.
class DetectiveMagicEventManager : public IDashboardEventInternalManager {
 public:
  static constexpr const char* kFunctionalityBundle = "magic_discover";

  void AddListeners() override {}
  void RemoveListeners() override {}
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
