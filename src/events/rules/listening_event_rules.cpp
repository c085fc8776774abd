/*
 * Gives derived rules a one-time set-up that fetches the events module, follows the events manager
 * and forwards identity switches.
 */
#include "events/rules/listening_event_rules.h"

#include <utility>

#include "account/dxl_event_channel.h"
#include "core/base/qf_model.h"
#include "core/bus/sticky_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"

namespace Quenfold::DashboardEvents {

bool ListeningEventRules::StartListening(std::function<void()> atIdentitySwitch) {
  // A repeated call drops its callback and returns false, which tells the caller not to add its
  // own subscriptions twice.
  if (listenersAdded) return false;
  listenersAdded = true;
  QFModel::TryGetQFModule(module);
  Listen<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) { eventsManager = e.Instance(); });
  Listen<DxlEventChannel::ResetDeviceFlags>([switched = std::move(atIdentitySwitch)](DxlEventChannel::ResetDeviceFlags& e) {
    if (e.isFromIdentitySwitch && switched) switched();
  });
  return true;
}

}  // namespace Quenfold::DashboardEvents
