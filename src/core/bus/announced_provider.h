#pragma once

#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"
#include "core/bus/sticky_channel.h"

namespace Quenfold {

// The instance announced for T on the master bus, or none: the sticky announcement answers at once.
template <class T>
T* AnnouncedProvider() {
  T* found = nullptr;
  ListenerOwner asking;
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<T>>(
      &asking, [&found](StickyChannel::ProviderRequestAsync<T>& e) { found = e.Instance(); });
  EventBus::Instance().RemoveAllListeners(&asking);
  return found;
}

}  // namespace Quenfold
