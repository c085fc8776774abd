#pragma once

#include <cstdint>

namespace platform {

// Where content sits in a rectangle: text alignment and the child alignment of layout groups.
enum class TextAnchor : std::uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// 0, 0.5 or 1 across (left to right) and down (top to bottom).
inline float AnchorColumnFraction(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
inline float AnchorRowFraction(TextAnchor a) { return static_cast<int>(a) / 3 * 0.5f; }

}  // namespace platform
