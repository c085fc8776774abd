#pragma once

#include <string>

#include "core/bus/game_event.h"

namespace Quenfold {

// Property changes of a model object, carried to its views on the model's private bus. Models
// that change often keep one message per property and refill it before each publish.
class PrivateChannel : public GameEvent {
 public:
  std::string channelName = "PrivateChannel";

  template <class T>
  class PropertyUpdate;
  template <class T>
  class PropertyUpdateForView;
};

template <class T>
class PrivateChannel::PropertyUpdate : public PrivateChannel {
 public:
  std::string functionName = "PropertyUpdate";
  T oldValue{};
  T newValue{};
  // Which property changed; listeners of a shared type such as PropertyUpdate<int> tell the
  // properties apart by it.
  std::string name;
  const void* sender = nullptr;
};

template <class T>
class PrivateChannel::PropertyUpdateForView : public PrivateChannel::PropertyUpdate<T> {
 public:
  bool withAnimation = false;
};

}  // namespace Quenfold
