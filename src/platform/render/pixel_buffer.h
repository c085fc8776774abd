#pragma once

#include <cstdint>
#include <vector>

#include "platform/maths/color.h"

namespace platform {

// An image in memory: rows top to bottom, four bytes a pixel in R, G, B, A order.
struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  PixelBuffer() = default;
  PixelBuffer(int w, int h, Color fill = Color::Clear());

  bool Empty() const { return width <= 0 || height <= 0; }
  // Out-of-range reads answer a clear colour.
  Color At(int x, int y) const;
  void Set(int x, int y, Color color);
};

}  // namespace platform
