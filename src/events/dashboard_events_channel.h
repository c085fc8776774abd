#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {
namespace BoardV2 {
class TreasureHuntCard;
}

// Stand-in: the notices of the live events that the board's magic button follows, and the steps of a
// treasure-hunt card's animation on the board; the dashboard events grow it.
struct DashboardEventsChannel : GameEvent {
  struct UpdatedEventsFromServer;
  struct EventStatusChanged;
  struct TreasureHuntCardAnimationStart;
  struct TreasureHuntCardObjectAnimationStart;
  struct TreasureHuntCardObjectAnimationFinished;
  struct TreasureHuntCardAnimationFinished;
};
struct DashboardEventsChannel::UpdatedEventsFromServer : DashboardEventsChannel {};
struct DashboardEventsChannel::EventStatusChanged : DashboardEventsChannel {};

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
