#pragma once

#include "events/dashboard_event_internal_manager.h"

namespace Quenfold {

namespace BoardV2 {
class TreasureHuntCard;
}

// Stand-in: what treasure-hunt cards report to; the treasure hunt event grows it into its rule manager.
class TheTreasureHuntEventManager : public DashboardEventInternalManager {
 public:
  static constexpr const char* kFunctionalityBundle = "the_treasure_hunt";

  // Chest: starts the challenge (and ends the tutorial); Key: completes it.
  virtual void ConsumeTreasureHuntCard(BoardV2::TreasureHuntCard& card) = 0;
  // The event's tutorial may be shown; a reward waits to be claimed.
  virtual bool CanShowFTUEToUser() const { return false; }
  virtual bool HasRewardForUser() const { return false; }
};

}  // namespace Quenfold
