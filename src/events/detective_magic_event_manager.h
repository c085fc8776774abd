#pragma once

#include "events/dashboard_event_internal_manager.h"

namespace Quenfold {

// Stand-in: the detective-magic event's tutorial state that the board's magic reads and completes; the
// dashboard events grow it.
class DetectiveMagicEventManager : public DashboardEventInternalManager {
 public:
  static constexpr const char* kFunctionalityBundle = "magic_discover";

  virtual bool IsEventFTUEEnabled() const { return false; }
  virtual bool HasSeenFTUEPopup() const { return false; }
  virtual bool IsFTUEComplete() const { return true; }
  virtual void MarkFTUEComplete() {}
  // The event's tutorial may be shown.
  virtual bool CanShowFTUEToUser() const { return false; }
};

}  // namespace Quenfold
