#pragma once

namespace Quenfold {

// Stand-in: one live event's own manager, found by its functionality bundle; the dashboard events grow it.
class DashboardEventInternalManager {
 public:
  virtual ~DashboardEventInternalManager() = default;
};

}  // namespace Quenfold
