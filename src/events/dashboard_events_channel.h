#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {

// Stand-in: the notices of the live events that the board's magic button follows; the dashboard events grow it.
struct DashboardEventsChannel : GameEvent {
  struct UpdatedEventsFromServer;
  struct EventStatusChanged;
};
struct DashboardEventsChannel::UpdatedEventsFromServer : DashboardEventsChannel {};
struct DashboardEventsChannel::EventStatusChanged : DashboardEventsChannel {};

}  // namespace Quenfold
