#pragma once

#include <cstdint>

#include "platform/maths/vector.h"

namespace Quenfold {

// Tells a press-and-release of the first touch, or of the mouse, as a swipe to the left or the
// right. Its owner calls DetectSwipe once a frame and reads SwipeDirection, which all share.
class SwipeManager {
 public:
  enum class Swipe : std::int32_t { None = 0, Up, Down, Left, Right, UpRight, UpLeft, DownRight, DownLeft };

  struct GetCardinalDirections {
    static constexpr platform::Vector2 Up{0.0f, 1.0f};
    static constexpr platform::Vector2 Down{0.0f, -1.0f};
    static constexpr platform::Vector2 Right{1.0f, 0.0f};
    static constexpr platform::Vector2 Left{-1.0f, 0.0f};
    // Not normalised, as they always were.
    static constexpr platform::Vector2 UpRight{1.0f, 1.0f};
    static constexpr platform::Vector2 UpLeft{-1.0f, 1.0f};
    static constexpr platform::Vector2 DownRight{1.0f, -1.0f};
    static constexpr platform::Vector2 DownLeft{-1.0f, -1.0f};
  };

  void DetectSwipe();

  float MinSwipeLength = 5.0f;  // screen pixels
  static inline Swipe SwipeDirection = Swipe::None;

 private:
  platform::Vector2 firstPressPos_;
  platform::Vector2 secondPressPos_;
  platform::Vector2 currentSwipe_;
};

}  // namespace Quenfold
