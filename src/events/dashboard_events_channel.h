#pragma once

#include "core/bus/game_event.h"
#include "platform/maths/color.h"

namespace Quenfold {
namespace BoardV2 {
class TreasureHuntCard;
}

struct DashboardEventBundle;

// Stand-in: the notices of the live events that the board's magic button and the Orlun screen follow,
// and the steps of a treasure-hunt card's animation on the board; the dashboard events grow it.
struct DashboardEventsChannel : GameEvent {
  struct UpdatedEventsFromServer;
  struct EventStatusChanged;
  struct EventLabelPressed;
  struct DetectiveMagicCardSelected;
  struct SetOrlunOverlayForEvent;
  struct DashboardActiveEventAction;
  struct TreasureHuntCardAnimationStart;
  struct TreasureHuntCardObjectAnimationStart;
  struct TreasureHuntCardObjectAnimationFinished;
  struct TreasureHuntCardAnimationFinished;
};
struct DashboardEventsChannel::UpdatedEventsFromServer : DashboardEventsChannel {};
struct DashboardEventsChannel::EventStatusChanged : DashboardEventsChannel {
  EventStatusChanged() = default;
  explicit EventStatusChanged(const DashboardEventBundle* event) : dashboardEvent(event) {}
  const DashboardEventBundle* dashboardEvent = nullptr;
};
// The event's label or badge was pressed.
struct DashboardEventsChannel::EventLabelPressed : DashboardEventsChannel {
  explicit EventLabelPressed(const DashboardEventBundle* event) : dashboardEvent(event) {}
  const DashboardEventBundle* dashboardEvent;
};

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

// The player picked a card in the detective-magic choice.
struct DashboardEventsChannel::DetectiveMagicCardSelected : DashboardEventsChannel {};

struct DashboardEventsChannel::TreasureHuntCardAnimationStart : DashboardEventsChannel {};
struct DashboardEventsChannel::TreasureHuntCardObjectAnimationStart : DashboardEventsChannel {};
struct DashboardEventsChannel::TreasureHuntCardObjectAnimationFinished : DashboardEventsChannel {
  explicit TreasureHuntCardObjectAnimationFinished(BoardV2::TreasureHuntCard* huntCard) : card(huntCard) {}
  BoardV2::TreasureHuntCard* card;
};
struct DashboardEventsChannel::TreasureHuntCardAnimationFinished : DashboardEventsChannel {
  explicit TreasureHuntCardAnimationFinished(BoardV2::TreasureHuntCard* huntCard) : card(huntCard) {}
  BoardV2::TreasureHuntCard* card;
};

}  // namespace Quenfold
