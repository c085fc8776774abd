/*
 * Turns bus messages about the front modal, the node transitions, the event list and the event
 * status into requests to open the event popup. The handlers keep the top node and a flag up to
 * date, then call TryShowDashboardEventPopup, which waits and publishes the open message if the
 * main menu is still on top. With a null or disabled module no listener is added and the object
 * stays idle.
 */
#include "events/manager/dashboard_events_screen_flow.h"

#include <memory>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "events/dashboard_events_channel.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node.h"
#include "navigation/core/node_transitions_view_model.h"
#include "navigation/core/slot_channel.h"
#include "navigation/flows/qf_navigation_channel.h"

namespace Quenfold::DashboardEvents {

DashboardEventsScreenFlow::DashboardEventsScreenFlow(DashboardEventsManagerQFModule* eventsModule)
    : module(eventsModule) {
  if (module == nullptr || !module->enabled.AsBool()) return;
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<SlotChannel::CurrentModalChanged>(this, [this](SlotChannel::CurrentModalChanged& e) {
    topNode = e.modalVM != nullptr ? e.modalVM->node() : nullptr;
    TryShowDashboardEventPopup();
  });
  bus.AddListener<DashboardEventsChannel::UpdatedEventsFromServer>(
      this, [this](DashboardEventsChannel::UpdatedEventsFromServer&) { TryShowDashboardEventPopup(); });
  bus.AddListener<DashboardEventsChannel::EventStatusChanged>(this, [this](DashboardEventsChannel::EventStatusChanged&) {
    // Of these handlers, this one alone re-arms the flag; the others retry a popup still owed.
    canShowEventPopup = true;
    TryShowDashboardEventPopup();
  });
  bus.AddListener<StickyChannel::ProviderRequestAsync<Navigation::NodeTransitionsViewModel>>(
      this, [this](StickyChannel::ProviderRequestAsync<Navigation::NodeTransitionsViewModel>& e) {
        topNode = e.Instance() != nullptr ? e.Instance()->GetTopNode() : nullptr;
        TryShowDashboardEventPopup();
      });
}

DashboardEventsScreenFlow::~DashboardEventsScreenFlow() { EventBus::Instance().RemoveAllListeners(this); }

bool DashboardEventsScreenFlow::TopIsMainMenu() const {
  return topNode != nullptr && topNode->GetFeatureSlug() == kMainMenuFeatureSlug;
}

void DashboardEventsScreenFlow::TryShowDashboardEventPopup() {
  if (topNode == nullptr || !canShowEventPopup) return;
  DelayedCall(kDelaySeconds, [this] {
    // Tested again because the top node or the flag may have changed during the wait.
    if (!TopIsMainMenu() || !canShowEventPopup) return;
    // Cleared before publishing: several triggers may have queued a call, and the first to get
    // here makes the rest return above.
    canShowEventPopup = false;
    EventBus::Instance().Publish(NavigationChannel::Open(
        std::make_shared<RAVazuruzud::QFNavigationChannel::DashboardEventPopupScreen>(QFScreen::ScreenType::Modal)));
  });
}

}  // namespace Quenfold::DashboardEvents
