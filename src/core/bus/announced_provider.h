#pragma once

#include <memory>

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

// A provider that goes takes its announcement back, if the bus still names it: whoever holds it
// from the announcement hears none instead and lets it go, and later subscribers are handed
// nothing. Another provider's announcement stays.
template <class T>
void WithdrawProvider(T* instance, IEventBus& bus = EventBus::Instance()) {
  if (instance == nullptr || AnnouncedProvider<T>(bus) != instance) return;
  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<T>>(nullptr));
  bus.RemoveStickyEvents<StickyChannel::ProviderRequestAsync<T>>();
}

}  // namespace Quenfold
