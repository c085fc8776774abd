#pragma once

#include "events/dashboard_event_internal_manager.h"

namespace Quenfold {

namespace BoardV2 {
class TreasureHuntCard;
}

// Stand-in: what treasure-hunt cards report to; the treasure hunt event grows it into its rule manager.
class TheTreasureHuntEventManager : public DashboardEventInternalManager {
 public:
  // Chest: starts the challenge (and ends the tutorial); Key: completes it.
  virtual void ConsumeTreasureHuntCard(BoardV2::TreasureHuntCard& card) = 0;
};

}  // namespace Quenfold
