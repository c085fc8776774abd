#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Quenfold {

class DashboardEventInternalManager;

// Stand-in: the phase of a live event.
enum class DashboardEventStatus : std::int32_t { Inactive = 0, PreEvent = 1, Active = 2, PostEvent = 3, Finished = 4 };

// Stand-in: the live event the board reads, by its functionality bundle ("magic_almighty").
struct DashboardEventBundle {
  std::string functionalityBundle;
  // The event shows a pop-up of its own in that phase.
  bool preEventPopup = false;
  bool activeEventPopup = false;
  bool postEventPopup = false;
  bool activeSeen = false;
  bool seenPreEvent = false;
  bool seenPostEvent = false;
  // The player finished the event; its completion pop-up waits until seen.
  bool completeEventPopup = false;
  // The event was completed, and by the player (not by its time running out).
  bool hasEventCompleted = false;
  bool eventCompletedByUser = false;
  bool completeSeen = false;
  // The event ranks its players on a leaderboard of its own.
  bool separateLeaderboard = false;
  // The event's title, may be empty.
  std::string titleLabel = {};

  bool UserHasSeenPreEvent() const { return seenPreEvent; }
  bool UserHasSeenPostEvent() const { return seenPostEvent; }
  bool IsSaleEvent() const {
    return functionalityBundle == "special_sale" || functionalityBundle == "special_sale_limited";
  }
};

// Stand-in: the lookup of live events' managers; the dashboard events grow it. It announces itself with a
// sticky provider request.
class DashboardEventsManager {
 public:
  virtual ~DashboardEventsManager() = default;
  // The internal manager whose bundle equals the name, or none.
  virtual DashboardEventInternalManager* GetEventInternalManager(std::string_view functionalityBundle) = 0;
  // The event running now, or none.
  virtual const DashboardEventBundle* GetActiveEvent() const { return nullptr; }
  virtual DashboardEventStatus GetActiveEventStatus() const { return DashboardEventStatus::Inactive; }
  // The event of that slug ("the_elevator", "mighty_multiplier") is running.
  virtual bool IsEventActive(std::string_view /*eventSlug*/) const { return false; }
};

}  // namespace Quenfold
