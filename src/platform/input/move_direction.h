/*
 * Defines the steps of controller navigation and gives each a fixed name.
 */
#pragma once

#include <cstdint>

namespace platform {

// A step of controller navigation between controls.
enum class MoveDirection : std::int32_t { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

inline const char* MoveDirectionName(MoveDirection direction) {
  switch (direction) {
    case MoveDirection::Left: return "Left";
    case MoveDirection::Up: return "Up";
    case MoveDirection::Right: return "Right";
    case MoveDirection::Down: return "Down";
    case MoveDirection::None: return "None";
  }
  // Reached by a value outside the enumerators, such as a cast 7, which reads as None.
  return "None";
}

}  // namespace platform
