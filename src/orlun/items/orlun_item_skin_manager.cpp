#include "orlun/items/orlun_item_skin_manager.h"

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "events/dashboard_events_manager.h"

namespace Quenfold {

OrlunItemSkinManager::OrlunItemSkinManager() {
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) { eventsManager = e.Instance(); });
}

}  // namespace Quenfold
