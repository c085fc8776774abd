#pragma once

namespace Quenfold {

// Stand-in: a rectangle of the board view in world units; the board view grows it with its layout.
struct BoardViewRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

}  // namespace Quenfold
