#pragma once

#include "events/dashboard_events_manager.h"

namespace Quenfold {

// A sale event runs now and the player has not finished it: the sale shops replace the default
// ones. Before the events manager is announced no sale runs.
inline bool IsSpecialSaleActive(const DashboardEventsManager* events) {
  if (events == nullptr) return false;
  const DashboardEvent* event = events->GetActiveEvent();
  if (event == nullptr || events->GetActiveEventStatus() != DashboardEvent::Status::Active) return false;
  if (!event->IsSaleEvent()) return false;
  return !(event->hasEventCompleted && event->eventCompletedByUser);
}

}  // namespace Quenfold
