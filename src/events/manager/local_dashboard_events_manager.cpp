#include "events/manager/local_dashboard_events_manager.h"

#include <memory>
#include <utility>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "events/dashboard_events_channel.h"

namespace Quenfold {

using Announcement = StickyChannel::ProviderRequestAsync<DashboardEventsManager>;

LocalDashboardEventsManager::LocalDashboardEventsManager() {
  EventBus::Instance().Publish(std::make_shared<Announcement>(this));
}

LocalDashboardEventsManager::~LocalDashboardEventsManager() {
  // Late subscribers must not receive a manager that is gone.
  EventBus::Instance().RemoveStickyEvents<Announcement>();
}

void LocalDashboardEventsManager::StartEvent(DashboardEventBundle event, DashboardEventStatus status) {
  event_ = std::move(event);
  status_ = status;
  EventBus::Instance().Publish(DashboardEventsChannel::EventStatusChanged(&*event_));
}

void LocalDashboardEventsManager::MarkPopupSeen() {
  if (!event_) return;
  switch (status_) {
    case DashboardEventStatus::PreEvent: event_->seenPreEvent = true; break;
    case DashboardEventStatus::Active:
      event_->activeSeen = true;
      if (event_->eventCompletedByUser) event_->completeSeen = true;
      break;
    case DashboardEventStatus::PostEvent:
      event_->seenPostEvent = true;
      if (event_->eventCompletedByUser) event_->completeSeen = true;
      break;
    default: break;
  }
}

}  // namespace Quenfold
