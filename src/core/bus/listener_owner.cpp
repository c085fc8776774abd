#include "core/bus/listener_owner.h"

#include <vector>

#include "core/bus/event_bus_weak.h"

namespace Quenfold {

ListenerOwner::~ListenerOwner() {
  for (const TrackedBus& tracked : buses_) {
    if (platform::IsAlive(tracked.alive)) tracked.bus->ForgetOwner(this);
  }
}

void ListenerOwner::RemoveListenersFromAllBuses() {
  for (const TrackedBus& tracked : buses_) {
    if (platform::IsAlive(tracked.alive)) tracked.bus->RemoveAllListeners(static_cast<const void*>(this));
  }
}

void ListenerOwner::TrackBus(EventBusWeak* bus, platform::LivenessWatch alive) {
  // Drop buses that have gone away meanwhile, so the list stays as long as the live ones.
  std::erase_if(buses_, [](const TrackedBus& t) { return t.alive.expired(); });
  for (const TrackedBus& tracked : buses_) {
    if (tracked.bus == bus) return;
  }
  buses_.push_back({bus, std::move(alive)});
}

}  // namespace Quenfold
