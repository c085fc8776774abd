#pragma once

#include <string>
#include <utility>

#include "core/bus/event_bus.h"
#include "core/bus/private_channel.h"

namespace Quenfold {

// Stores the new value and, when it differs, publishes the named property update on the model's bus.
template <class T>
void SetAndAnnounce(T& field, T newValue, const char* name, IEventBus* bus, const void* sender) {
  if (field == newValue) return;
  PrivateChannel::PropertyUpdate<T> update;
  update.oldValue = field;
  update.newValue = newValue;
  update.name = name;
  update.sender = sender;
  field = std::move(newValue);
  if (bus) bus->Publish(update);
}

}  // namespace Quenfold
