#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/bus/game_event.h"
#include "platform/input/move_direction.h"
#include "platform/maths/vector.h"

namespace Quenfold::QFInput {

// Where a held key stands: pressed this frame, held, let go, and what the hold counted as.
enum class ButtonState : std::int32_t { OnPress = 0, Pressed = 1, OnRelease = 2, OnClick = 3, OnLongClick = 4 };

inline const char* ButtonStateName(ButtonState state) {
  switch (state) {
    case ButtonState::OnPress: return "OnPress";
    case ButtonState::Pressed: return "Pressed";
    case ButtonState::OnRelease: return "OnRelease";
    case ButtonState::OnClick: return "OnClick";
    case ButtonState::OnLongClick: return "OnLongClick";
  }
  return "OnPress";
}

}  // namespace Quenfold::QFInput

namespace Quenfold {

// What a remote or a controller asks of the focus, on the dashboard bus of the controller
// component (never the master bus): the focus dashboard on the same object listens there.
struct MainPlayerInputChannel : GameEvent {
  struct Move;
  struct Swipe;
  struct Drag;
  struct Button;
  struct Submit;
  struct Cancel;
};

struct MainPlayerInputChannel::Move : MainPlayerInputChannel {
  explicit Move(platform::MoveDirection dir) : direction(dir) {}
  platform::MoveDirection direction;
};

struct MainPlayerInputChannel::Swipe : MainPlayerInputChannel {
  explicit Swipe(platform::MoveDirection dir) : direction(dir) {}
  platform::MoveDirection direction;
};

struct MainPlayerInputChannel::Drag : MainPlayerInputChannel {
  explicit Drag(platform::Vector2 dir) : direction(dir) {}
  Drag(platform::Vector2 dir, platform::Vector2 normalized) : direction(dir), normalizedDirection(normalized) {}
  platform::Vector2 direction;
  platform::Vector2 normalizedDirection;
};

struct MainPlayerInputChannel::Button : MainPlayerInputChannel {
  Button(QFInput::ButtonState state, std::string action) : buttonState(state), actionName(std::move(action)) {}
  QFInput::ButtonState buttonState;
  std::string actionName;
};

// A press of the confirming key; its action name is always "Submit".
struct MainPlayerInputChannel::Submit : MainPlayerInputChannel::Button {
  static constexpr const char* kActionName = "Submit";
  explicit Submit(QFInput::ButtonState state) : Button(state, kActionName) {}
};

struct MainPlayerInputChannel::Cancel : MainPlayerInputChannel {};

}  // namespace Quenfold
