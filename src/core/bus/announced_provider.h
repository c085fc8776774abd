#pragma once

#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"
#include "core/bus/sticky_channel.h"

namespace Quenfold {

// The instance announced for T on the bus (the master bus by default), or none: the sticky
// announcement answers at once.
template <class T>
T* AnnouncedProvider(IEventBus& bus = EventBus::Instance()) {
  T* found = nullptr;
  ListenerOwner asking;
  bus.AddListener<StickyChannel::ProviderRequestAsync<T>>(
      &asking, [&found](StickyChannel::ProviderRequestAsync<T>& e) { found = e.Instance(); });
  bus.RemoveAllListeners(&asking);
  return found;
}

}  // namespace Quenfold
