#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "core/util/exceptions.h"
#include "core/util/type_name.h"
#include "platform/input/move_direction.h"
#include "platform/input/pointer_event_data.h"
#include "ui/main_player_input_channel.h"

namespace Quenfold {

// A controller key the focus dashboard hands to the selected object.
struct ButtonEventData : platform::BaseEventData {
  explicit ButtonEventData(QFInput::ButtonState state) : buttonState(state) {}
  ButtonEventData(QFInput::ButtonState state, std::string action) : actionName(std::move(action)), buttonState(state) {}
  std::string actionName = "None";
  QFInput::ButtonState buttonState;
};

// A swipe of the remote's surface, handed to the selected object after the focus moved with it.
struct SwipeEventData : platform::BaseEventData {
  explicit SwipeEventData(platform::MoveDirection dir) : direction(dir) {}
  platform::MoveDirection direction;
};

class IButtonHandler {
 public:
  virtual ~IButtonHandler() = default;
  virtual void OnButton(ButtonEventData& eventData) = 0;
};

class ISwipeHandler {
 public:
  virtual ~ISwipeHandler() = default;
  virtual void OnSwipe(SwipeEventData& eventData) = 0;
};

// The two event kinds for platform::ExecuteEvents::Execute<IButtonHandler / ISwipeHandler>.
// Data of another kind is a fault of the sender and raises.
namespace QFExecuteEvents {

template <class Data>
Data& ValidateEventData(platform::BaseEventData& data) {
  auto* typed = dynamic_cast<Data*>(&data);
  if (typed == nullptr) {
    throw ArgumentException("Invalid type: " + ShortTypeName(typeid(data)) + " passed to event expecting " +
                            ShortTypeName(typeid(Data)));
  }
  return *typed;
}

inline void swipeHandler(ISwipeHandler& handler, platform::BaseEventData& data) {
  handler.OnSwipe(ValidateEventData<SwipeEventData>(data));
}

inline void buttonHandler(IButtonHandler& handler, platform::BaseEventData& data) {
  handler.OnButton(ValidateEventData<ButtonEventData>(data));
}

}  // namespace QFExecuteEvents

}  // namespace Quenfold
