#include "core/bus/listener_owner.h"

#include "core/bus/event_bus.h"

namespace Quenfold {

ListenerOwner::~ListenerOwner() {
  liveness_.End();
  RemoveListenersFromAllBuses();
}

void ListenerOwner::RemoveListenersFromAllBuses() {
  auto buses = std::move(buses_);
  buses_.clear();
  for (const TrackedBus& tracked : buses) {
    if (platform::IsAlive(tracked.alive)) tracked.bus->RemoveAllListeners(static_cast<const void*>(this));
  }
}

void ListenerOwner::TrackBus(IEventBus* bus, platform::LivenessWatch alive) {
  // Drop buses that have gone away meanwhile, so the list stays as long as the live ones.
  std::erase_if(buses_, [](const TrackedBus& t) { return t.alive.expired(); });
  for (const TrackedBus& tracked : buses_) {
    if (tracked.bus == bus) return;
  }
  buses_.push_back({bus, std::move(alive)});
}

}  // namespace Quenfold
