#pragma once

#include "core/bus/game_event.h"
#include "platform/maths/color.h"

namespace Quenfold {

struct DashboardEventBundle;

// Stand-in: the notices of the live events that the board's magic button and the Orlun screen follow;
// the dashboard events grow it.
struct DashboardEventsChannel : GameEvent {
  struct UpdatedEventsFromServer;
  struct EventStatusChanged;
  struct SetOrlunOverlayForEvent;
  struct DashboardActiveEventAction;
};
struct DashboardEventsChannel::UpdatedEventsFromServer : DashboardEventsChannel {};
struct DashboardEventsChannel::EventStatusChanged : DashboardEventsChannel {};

// An event tints the Orlun panel: the colour always, the visibility only with setColor.
struct DashboardEventsChannel::SetOrlunOverlayForEvent : DashboardEventsChannel {
  SetOrlunOverlayForEvent(bool enabled, bool setColor, platform::Color color)
      : enabled(enabled), setColor(setColor), color(color) {}
  bool enabled;
  bool setColor;
  platform::Color color;
};

// The player acted on the active event; closeModal asks the open menus to close.
struct DashboardEventsChannel::DashboardActiveEventAction : DashboardEventsChannel {
  DashboardActiveEventAction(const DashboardEventBundle* event, bool close) : activeEvent(event), closeModal(close) {}
  const DashboardEventBundle* activeEvent;
  bool closeModal;
};

}  // namespace Quenfold
