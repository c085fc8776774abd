/*
 * Stores float colours as rounded bytes and reads them back by pixel position. The constructor
 * sizes the vector that At and Set index, so their checks against width and height are enough only
 * while rgba holds width * height * 4 bytes.
 */
#include "platform/render/pixel_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform {
namespace {

// Clamps before scaling, so 1.2 gives 255; 0.5 gives 127.5, which lround takes to 128.
std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

PixelBuffer::PixelBuffer(int w, int h, Color fill)
    : width(std::max(w, 0)), height(std::max(h, 0)) {
  rgba.resize(static_cast<std::size_t>(width) * height * 4);
  const std::uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (std::size_t i = 0; i < rgba.size(); i += 4) std::copy(px, px + 4, rgba.begin() + i);
}

Color PixelBuffer::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  // Pixel (2, 1) of a picture 10 wide starts at byte 48.
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  return Color::FromBytes(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}

void PixelBuffer::Set(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  rgba[i] = ToByte(color.r);
  rgba[i + 1] = ToByte(color.g);
  rgba[i + 2] = ToByte(color.b);
  rgba[i + 3] = ToByte(color.a);
}

}  // namespace platform
