#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/pixel_buffer.h"

namespace platform {

// Pixels a renderer may draw (a decoded picture, a generated gradient). Immutable once made; the
// id lets a backend cache its own copy.
class Texture {
 public:
  static std::shared_ptr<const Texture> Create(PixelBuffer pixels);

  int Width() const { return pixels_.width; }
  int Height() const { return pixels_.height; }
  const PixelBuffer& Pixels() const { return pixels_; }
  std::uint64_t Id() const { return id_; }

 private:
  Texture(PixelBuffer pixels, std::uint64_t id) : pixels_(std::move(pixels)), id_(id) {}

  PixelBuffer pixels_;
  std::uint64_t id_;
};

}  // namespace platform
