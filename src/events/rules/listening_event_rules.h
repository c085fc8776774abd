#pragma once

#include <functional>
#include <memory>

#include "events/dashboard_event_internal_manager.h"

namespace Quenfold {
class DashboardEventsManager;
class DashboardEventsManagerQFModule;
}  // namespace Quenfold

namespace Quenfold::DashboardEvents {

// The listener set-up that rules of one event bundle share: the events module, the events
// manager from its sticky announcement, and an identity switch.
class ListeningEventRules : public DashboardEventInternalManagerBase {
 public:
  DashboardEventsManagerQFModule* module = nullptr;
  DashboardEventsManager* eventsManager = nullptr;
  bool listenersAdded = false;

 protected:
  // False when the rules listen already. The events manager arrives at once, before the rules'
  // own subscriptions that may need it.
  bool StartListening(std::function<void()> atIdentitySwitch);

  // The maker the registry keeps under the bundle: the rules are whole before they subscribe, so
  // the sticky announcements reach a whole object.
  template <class Rules>
  static std::unique_ptr<IDashboardEventInternalManager> MakeListening() {
    auto made = std::make_unique<Rules>();
    made->AddListeners();
    return made;
  }
};

}  // namespace Quenfold::DashboardEvents
