#pragma once

#include <string>
#include <utility>

#include "core/bus/game_event.h"
#include "platform/maths/color.h"

namespace Quenfold {
namespace BoardV2 {
class TreasureHuntCard;
}

class DashboardEvent;
class DashboardEventsManager;

// The messages of the live events: the list and its refreshes, status changes, completions, the
// player's seen flags, the cards, labels and popup, and the steps of a treasure-hunt card.
struct DashboardEventsChannel : GameEvent {
  struct UpdateEventsDataFromServer;
  struct UpdatedEventsFromServer;
  struct SetEventCompleteStatus;
  struct EventCompletedByUser;
  struct EventStatusChanged;
  struct SpecialSaleEventButtonPressed;
  struct SaveEventsOnStorage;
  struct DashboardEventSeen;
  struct DashboardEventDetailsOpened;
  struct DashboardActiveEventAction;
  struct UpdateEventLimitedItems;
  struct DashboardEventPopupAction;
  struct DashboardEventPopupButtonAction;
  struct EventLabelPressed;
  struct DashboardEventHideLabel;
  struct DashboardEventTryShowLabel;
  struct SetOrlunOverlayForEvent;
  struct DetectiveMagicCardSelected;
  struct TreasureHuntCardAnimationStart;
  struct TreasureHuntCardAnimationFinished;
  struct TreasureHuntCardObjectAnimationStart;
  struct TreasureHuntCardObjectAnimationFinished;
  struct TreasureHuntChallengeStart;
  struct TreasureHuntChallengeComplete;
};

// Asks for the list; a forced one ignores the window after a success.
struct DashboardEventsChannel::UpdateEventsDataFromServer : DashboardEventsChannel {
  explicit UpdateEventsDataFromServer(bool force = false) : forceServerUpdate(force) {}
  bool forceServerUpdate;
};
// The list was refreshed (or kept): views read it again from the manager.
struct DashboardEventsChannel::UpdatedEventsFromServer : DashboardEventsChannel {
  UpdatedEventsFromServer() = default;
  explicit UpdatedEventsFromServer(DashboardEventsManager* eventsManager) : manager(eventsManager) {}
  DashboardEventsManager* manager = nullptr;
};
// A rule manager reached (or lost) its event's goal, naming the event or its slug.
struct DashboardEventsChannel::SetEventCompleteStatus : DashboardEventsChannel {
  SetEventCompleteStatus(DashboardEvent* event, bool completed) : dashboardEvent(event), eventCompleted(completed) {}
  SetEventCompleteStatus(std::string slug, bool completed)
      : dashboardEventSlug(std::move(slug)), eventCompleted(completed) {}
  DashboardEvent* dashboardEvent = nullptr;
  std::string dashboardEventSlug;
  bool eventCompleted = false;
};
// An event was completed with its reward due.
struct DashboardEventsChannel::EventCompletedByUser : DashboardEventsChannel {
  EventCompletedByUser(DashboardEventsManager* eventsManager, DashboardEvent* event, bool fromDebug = false)
      : manager(eventsManager), dashboardEvent(event), fromDebugOptions(fromDebug) {}
  DashboardEventsManager* manager;
  DashboardEvent* dashboardEvent;
  bool fromDebugOptions;
};
struct DashboardEventsChannel::EventStatusChanged : DashboardEventsChannel {
  EventStatusChanged() = default;
  explicit EventStatusChanged(const DashboardEvent* event) : dashboardEvent(event) {}
  const DashboardEvent* dashboardEvent = nullptr;
};
struct DashboardEventsChannel::SpecialSaleEventButtonPressed : DashboardEventsChannel {};
// A player's flag of an event changed: the list goes to its file again.
struct DashboardEventsChannel::SaveEventsOnStorage : DashboardEventsChannel {};
struct DashboardEventsChannel::DashboardEventSeen : DashboardEventsChannel {
  explicit DashboardEventSeen(const DashboardEvent* event) : eventSeen(event) {}
  const DashboardEvent* eventSeen;
};
struct DashboardEventsChannel::DashboardEventDetailsOpened : DashboardEventsChannel {
  explicit DashboardEventDetailsOpened(const DashboardEvent* event) : eventDetailsOpened(event) {}
  const DashboardEvent* eventDetailsOpened;
};
// The player acted on the active event; closeModal asks the open menus to close.
struct DashboardEventsChannel::DashboardActiveEventAction : DashboardEventsChannel {
  DashboardActiveEventAction(const DashboardEvent* event, bool close = true) : activeEvent(event), closeModal(close) {}
  const DashboardEvent* activeEvent;
  bool closeModal;
};
// Asks the server for the event's limited-supply counter.
struct DashboardEventsChannel::UpdateEventLimitedItems : DashboardEventsChannel {
  explicit UpdateEventLimitedItems(DashboardEvent* event) : dashboardEvent(event) {}
  DashboardEvent* dashboardEvent;
};
struct DashboardEventsChannel::DashboardEventPopupAction : DashboardEventsChannel {
  enum class ActionType { Open, Close, ButtonPress };
  DashboardEventPopupAction(const DashboardEvent* event, ActionType action) : dashboardEvent(event), actionType(action) {}
  const DashboardEvent* dashboardEvent;
  ActionType actionType;
};
struct DashboardEventsChannel::DashboardEventPopupButtonAction : DashboardEventsChannel {
  DashboardEventPopupButtonAction(const DashboardEvent* event, bool close = true) : dashboardEvent(event), closeModal(close) {}
  const DashboardEvent* dashboardEvent;
  bool closeModal;
};
// The event's label or badge was pressed.
struct DashboardEventsChannel::EventLabelPressed : DashboardEventsChannel {
  explicit EventLabelPressed(const DashboardEvent* event) : dashboardEvent(event) {}
  const DashboardEvent* dashboardEvent;
};
struct DashboardEventsChannel::DashboardEventHideLabel : DashboardEventsChannel {
  explicit DashboardEventHideLabel(const DashboardEvent* event) : dashboardEvent(event) {}
  const DashboardEvent* dashboardEvent;
};
struct DashboardEventsChannel::DashboardEventTryShowLabel : DashboardEventsChannel {
  explicit DashboardEventTryShowLabel(const DashboardEvent* event) : dashboardEvent(event) {}
  const DashboardEvent* dashboardEvent;
};

// An event tints the Orlun panel: the colour always, the visibility only with setColor.
struct DashboardEventsChannel::SetOrlunOverlayForEvent : DashboardEventsChannel {
  explicit SetOrlunOverlayForEvent(bool enabled) : enabled(enabled), setColor(false) {}
  SetOrlunOverlayForEvent(bool enabled, bool setColor, platform::Color color)
      : enabled(enabled), setColor(setColor), color(color) {}
  bool enabled;
  bool setColor;
  platform::Color color{};
};

// The player picked a card in the detective-magic choice.
struct DashboardEventsChannel::DetectiveMagicCardSelected : DashboardEventsChannel {
  DetectiveMagicCardSelected() = default;
  DetectiveMagicCardSelected(int cards, int useful, int selected)
      : numberOfCards(cards), usefulRank(useful), selectedRank(selected) {}
  int numberOfCards = 0;
  int usefulRank = 0;
  int selectedRank = 0;
};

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
struct DashboardEventsChannel::TreasureHuntChallengeStart : DashboardEventsChannel {
  explicit TreasureHuntChallengeStart(int value) : challengeValue(value) {}
  int challengeValue;
};
struct DashboardEventsChannel::TreasureHuntChallengeComplete : DashboardEventsChannel {
  explicit TreasureHuntChallengeComplete(int value) : challengeValue(value) {}
  int challengeValue;
};

}  // namespace Quenfold
