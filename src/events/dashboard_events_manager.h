#pragma once

#include <string_view>

namespace Quenfold {

class DashboardEventInternalManager;

// Stand-in: the lookup of live events' managers; the dashboard events grow it. It announces itself with a
// sticky provider request.
class DashboardEventsManager {
 public:
  virtual ~DashboardEventsManager() = default;
  // The internal manager whose bundle equals the name, or none.
  virtual DashboardEventInternalManager* GetEventInternalManager(std::string_view functionalityBundle) = 0;
  // The event of that slug ("the_elevator", "mighty_multiplier") is running.
  virtual bool IsEventActive(std::string_view /*eventSlug*/) const { return false; }
};

}  // namespace Quenfold
