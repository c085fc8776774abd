#pragma once

#include <string>

#include "core/bus/game_event.h"

namespace Quenfold {

// Property changes of a model object, carried to its views on the model's private bus. Models
// that change often keep one message per property and refill it before each publish.
struct PrivateChannel : GameEvent {
  std::string channelName = "PrivateChannel";

  template <class T>
  struct PropertyUpdate;
  template <class T>
  struct PropertyUpdateForView;
};

template <class T>
struct PrivateChannel::PropertyUpdate : PrivateChannel {
  std::string functionName = "PropertyUpdate";
  T oldValue{};
  T newValue{};
  // Which property changed; listeners of a shared type such as PropertyUpdate<int> tell the
  // properties apart by it.
  std::string name;
  const void* sender = nullptr;
};

template <class T>
struct PrivateChannel::PropertyUpdateForView : PrivateChannel::PropertyUpdate<T> {
  bool withAnimation = false;
};

}  // namespace Quenfold
