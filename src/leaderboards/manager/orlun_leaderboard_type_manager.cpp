/*
 * Picks one of four Orlun boards from two yes/no answers: the run's hall of fame flag and whether
 * an event board is live. The collaborators arrive through sticky bus announcements, so their
 * pointers can be null until then. The event answer is saved to the account document when the
 * events manager gives it, and read back while that manager is absent. A round's start freezes the
 * event answer for that round, while the hall of fame flag is still read at each call.
 */
#include "leaderboards/manager/orlun_leaderboard_type_manager.h"

#include <exception>
#include <memory>
#include <string>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "events/dashboard_events_manager.h"
#include "orlun/orlun_leaderboard_run.h"
#include "round/game_channel.h"

namespace Quenfold {

using Types = LeaderboardTypes::Types;

OrlunLeaderboardTypeManager::OrlunLeaderboardTypeManager() {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame&) { AtGameStart(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<IOrlunLeaderboardRun>>(
      this, [this](StickyChannel::ProviderRequestAsync<IOrlunLeaderboardRun>& e) { storageManager = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) {
        dashboardEventsManager = e.Instance();
      });
  bus.AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) { dxlManager = e.Instance(); });
  // The sticky event holds a pointer to this object, which is why the destructor has to withdraw
  // it; a later subscriber would otherwise receive a dangling pointer.
  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(this));
}

OrlunLeaderboardTypeManager::~OrlunLeaderboardTypeManager() {
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>();
}

Types OrlunLeaderboardTypeManager::KindOf(bool event) const {
  const bool hof = storageManager != nullptr && storageManager->InHallOfFame();
  if (hof) return event ? Types::ORLUN_EVENT_HOF : Types::ORLUN_HOF;
  return event ? Types::ORLUN_EVENT_DAILY : Types::ORLUN_DAILY;
}

Types OrlunLeaderboardTypeManager::GetCurrentLeaderboardType() const { return KindOf(IsEventLeaderboardValid()); }

Types OrlunLeaderboardTypeManager::GetLeaderboardTypeForCurrentGame() const { return KindOf(roundStartedWithEventLdb); }

// Must run before the round's board is asked for. Until the first start the flag is false, which
// gives a non-event board.
void OrlunLeaderboardTypeManager::AtGameStart() { roundStartedWithEventLdb = IsEventLeaderboardValid(); }

bool OrlunLeaderboardTypeManager::IsEventLeaderboardValid() const {
  // The saved answer stands in here and is not written again, so a missing manager cannot
  // overwrite it.
  if (dashboardEventsManager == nullptr) return IsLastLdbEventTypeInDXL();
  const DashboardEvent* event = dashboardEventsManager->GetActiveEvent();
  const bool valid = event != nullptr && event->separateLeaderboard &&
                     dashboardEventsManager->GetActiveEventStatus() == DashboardEvent::Status::Active;
  // This const query has a side effect: when the answer differs from the saved one, asking
  // publishes an account data update.
  SaveIsLastLdbEventTypeInDXL(valid);
  return valid;
}

bool OrlunLeaderboardTypeManager::IsLastLdbEventTypeInDXL() const {
  if (dxlManager == nullptr || dxlManager->currentDocument == nullptr) return false;
  try {
    const Json* custom = dxlManager->currentDocument->projectCustomDataFields();
    if (custom == nullptr || !custom->is_object()) return false;
    const auto found = custom->find(isLastLeaderboardTypeKey);
    if (found == custom->end()) return false;
    // Written as the text "True" or "False".
    if (found->is_boolean()) return found->get<bool>();
    // A value that is neither boolean nor text makes this conversion throw, and unknown text such
    // as "1" throws below. Both end in the handler, which logs and answers false.
    const std::string text = found->get<std::string>();
    if (text == "True" || text == "true") return true;
    if (text == "False" || text == "false") return false;
    throw std::invalid_argument("not a bool: " + text);
  } catch (const std::exception& e) {
    Logger::Error(std::string("IsLastLdbEventTypeInDXL: ") + e.what());
    return false;
  }
}

void OrlunLeaderboardTypeManager::SaveIsLastLdbEventTypeInDXL(bool isEventType) const {
  // Board queries come often, so only a change is published. A missing or unreadable entry reads
  // as false, so saving false over it publishes nothing.
  if (IsLastLdbEventTypeInDXL() == isEventType) return;
  EventBus::Instance().Publish(
      DxlEventChannel::CustomDataUpdated(isLastLeaderboardTypeKey, std::string(isEventType ? "True" : "False"), true));
}

}  // namespace Quenfold
