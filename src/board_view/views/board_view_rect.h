#pragma once

namespace Quenfold {

// A rectangle of the board in world units (screen points): its bottom-left corner and its size.
struct BoardViewRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  bool Overlaps(const BoardViewRect& other) const {
    return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
           other.y < y + height;
  }
};

}  // namespace Quenfold
