#pragma once

#include <vector>

#include "platform/base/liveness.h"

namespace Quenfold {

class EventBusWeak;

// A subscriber that takes its entries off every bus it listened on when it goes away, so no bus
// ever calls into a destroyed object. Base of QFBehaviour and QFModel; any other subscriber can
// derive from it too. The bus records the owner when it subscribes with a ListenerOwner* sender.
class ListenerOwner {
 public:
  ListenerOwner() = default;
  // A copy subscribes on its own; it inherits no entries.
  ListenerOwner(const ListenerOwner&) {}
  ListenerOwner& operator=(const ListenerOwner&) { return *this; }
  // Also drops the entries a delivery under way would still call.
  ~ListenerOwner();

 protected:
  // Removes this owner's entries from every live bus it subscribed on. A delivery already under
  // way still calls them, as it does for any live subscriber; only a destroyed owner is skipped.
  void RemoveListenersFromAllBuses();

 private:
  friend class EventBusWeak;
  void TrackBus(EventBusWeak* bus, platform::LivenessWatch alive);

  // Kept after RemoveListenersFromAllBuses too: a destroyed owner is forgotten by every bus it
  // used, even by a delivery that had its entries already removed.
  struct TrackedBus {
    EventBusWeak* bus;
    platform::LivenessWatch alive;
  };
  std::vector<TrackedBus> buses_;
};

}  // namespace Quenfold
