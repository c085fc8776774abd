#pragma once

#include <string_view>

#include "events/dashboard_event.h"

namespace Quenfold {

class IDashboardEventInternalManager;

// The owner of the live events as the rest of the game asks it: the active event, its status and
// a bundle's rule manager. It announces itself with a sticky provider request.
class DashboardEventsManager {
 public:
  virtual ~DashboardEventsManager() = default;
  // The internal manager whose bundle equals the name, or none.
  virtual IDashboardEventInternalManager* GetEventInternalManager(std::string_view functionalityBundle) = 0;
  // The event shown now, or none.
  virtual const DashboardEvent* GetActiveEvent() const { return nullptr; }
  bool HasActiveEvent() const { return GetActiveEvent() != nullptr; }
  virtual DashboardEvent::Status GetActiveEventStatus() const { return DashboardEvent::Status::Inactive; }
  // The listed event of that slug, or none; and its status now.
  virtual const DashboardEvent* FindEvent(std::string_view /*slug*/) const { return nullptr; }
  virtual DashboardEvent::Status GetStatusOf(const DashboardEvent& /*event*/) const { return DashboardEvent::Status::Inactive; }
  // The list held is the server's answer of this session, not the file's copy kept from before.
  virtual bool ListAnsweredByServer() const { return false; }
  // The active event has that bundle ("the_elevator", "mighty_multiplier") and is Active.
  virtual bool IsEventActive(std::string_view /*bundle*/) const { return false; }
  // The same in its PostEvent window.
  virtual bool IsEventInPost(std::string_view /*bundle*/) const { return false; }
  // The player's progress in the challenge of that slug; 0 when none is known.
  virtual int GetChallengeEventsProgress(std::string_view /*slug*/) const { return 0; }
};

}  // namespace Quenfold
