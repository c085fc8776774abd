#pragma once

#include <vector>

#include "platform/base/liveness.h"

namespace Quenfold {

class IEventBus;

// A subscriber that takes its entries off every bus it listened on when it goes away, so no bus
// ever calls into a destroyed object. Base of QFBehaviour and QFModel; any other subscriber can
// derive from it too. The bus records the owner when it subscribes with a ListenerOwner* sender.
class ListenerOwner {
 public:
  ListenerOwner() = default;
  // A copy subscribes on its own; it inherits no entries.
  ListenerOwner(const ListenerOwner&) {}
  ListenerOwner& operator=(const ListenerOwner&) { return *this; }
  ~ListenerOwner();

  // Cleared when the owner goes away; bus entries hold a copy to skip a dead owner's handlers
  // in a delivery already under way.
  platform::LivenessToken ListenerLiveness() const { return liveness_.Token(); }

 protected:
  // Removes this owner's entries from every live bus it subscribed on. A delivery already under
  // way still calls them, as it does for any live subscriber; only a destroyed owner is skipped.
  void RemoveListenersFromAllBuses();

 private:
  friend class EventBusWeak;
  void TrackBus(IEventBus* bus, platform::LivenessWatch alive);

  struct TrackedBus {
    IEventBus* bus;
    platform::LivenessWatch alive;
  };
  std::vector<TrackedBus> buses_;
  platform::Liveness liveness_{platform::Liveness::OnFirstUse{}};
};

}  // namespace Quenfold
