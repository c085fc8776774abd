#pragma once

#include <string_view>

namespace Quenfold {

namespace BoardV2 {
class TreasureHuntCard;
}

// One live event's own manager, found by its functionality bundle.
class DashboardEventInternalManager {
 public:
  virtual ~DashboardEventInternalManager() = default;
};

class TheTreasureHuntEventManager : public DashboardEventInternalManager {
 public:
  // Chest: starts the challenge (and ends the tutorial); Key: completes it.
  virtual void ConsumeTreasureHuntCard(BoardV2::TreasureHuntCard& card) = 0;
};

// The manager of the timed live events; it announces itself with a sticky provider request.
class DashboardEventsManager {
 public:
  virtual ~DashboardEventsManager() = default;
  // The internal manager whose bundle equals the name, or none.
  virtual DashboardEventInternalManager* GetEventInternalManager(std::string_view functionalityBundle) = 0;
};

}  // namespace Quenfold
