#include "events/manager/local_dashboard_events_manager.h"

#include <memory>
#include <utility>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "events/dashboard_events_channel.h"

namespace Quenfold {

using Announcement = StickyChannel::ProviderRequestAsync<DashboardEventsManager>;

LocalDashboardEventsManager::LocalDashboardEventsManager() {
  IEventBus& bus = EventBus::Instance();
  // Its list is the one event: a refresh answers at once.
  bus.AddListener<DashboardEventsChannel::UpdateEventsDataFromServer>(
      this, [this](auto&) { EventBus::Instance().Publish(DashboardEventsChannel::UpdatedEventsFromServer(this)); });
  // A sold package of its limited sale takes one from the stock; the last one ends the sale for
  // the player.
  bus.AddListener<DashboardEventsChannel::UpdateEventLimitedItems>(
      this, [this](DashboardEventsChannel::UpdateEventLimitedItems& e) {
        if (!event_ || e.dashboardEvent != &*event_ || !event_->limitedItems) return;
        if (event_->currentLimitedItems > event_->endingLimitedItems) --event_->currentLimitedItems;
        if (event_->currentLimitedItems <= event_->endingLimitedItems) event_->eventCompletedByUser = true;
        EventBus::Instance().Publish(DashboardEventsChannel::UpdatedEventsFromServer(this));
      });
  bus.Publish(std::make_shared<Announcement>(this));
}

LocalDashboardEventsManager::~LocalDashboardEventsManager() {
  EventBus::Instance().RemoveAllListeners(this);
  // Late subscribers must not receive a manager that is gone.
  EventBus::Instance().RemoveStickyEvents<Announcement>();
}

void LocalDashboardEventsManager::StartEvent(DashboardEvent event, DashboardEvent::Status status) {
  event_ = std::move(event);
  status_ = status;
  EventBus::Instance().Publish(DashboardEventsChannel::EventStatusChanged(&*event_));
}

void LocalDashboardEventsManager::MarkPopupSeen() {
  if (!event_) return;
  switch (status_) {
    case DashboardEvent::Status::PreEvent: event_->preEventSeen = true; break;
    case DashboardEvent::Status::Active:
      event_->activeSeen = true;
      if (event_->eventCompletedByUser) event_->completeSeen = true;
      break;
    case DashboardEvent::Status::PostEvent:
      event_->postEventSeen = true;
      if (event_->eventCompletedByUser) event_->completeSeen = true;
      break;
    default: break;
  }
}

}  // namespace Quenfold
