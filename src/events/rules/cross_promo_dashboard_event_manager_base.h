#pragma once

#include "events/dashboard_event_internal_manager.h"

namespace Quenfold::DashboardEvents {

// Stand-in: the rules both cross-promotion challenges share, as the debug menu pokes them; the
// events grow it.
class CrossPromoDashboardEventManagerBase : public DashboardEventInternalManagerBase {
 public:
  void AddListeners() override {}
  int GetCurrentProgress() override { return 0; }
  int GetRequiredProgress() override { return 0; }

  // Counts that many wins at once.
  virtual void DebugDoPoogress(int /*wins*/) {}
};

}  // namespace Quenfold::DashboardEvents
