#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/render/pixel_buffer.h"

namespace platform {

// Pixels a renderer may draw (a decoded picture, a generated gradient, a painted card). Immutable
// once made; the id lets a backend cache its own copy. A painted texture knows its size at once
// and paints its pixels the first time someone asks for them, so backends that never read
// pixels (the null renderer) never pay for painting; a backend that made its own copy lets them
// go again (ReleasePixels), and they are painted anew if asked for once more.
class Texture {
 public:
  static std::shared_ptr<const Texture> Create(PixelBuffer pixels);
  static std::shared_ptr<const Texture> CreatePainted(int width, int height,
                                                      std::function<void(PixelBuffer&)> paint);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const PixelBuffer& Pixels() const;
  bool Painted() const { return !pixels_.Empty(); }
  // Drops the pixels of a painted texture; a decoded picture keeps its own.
  void ReleasePixels() const;
  std::uint64_t Id() const { return id_; }

 private:
  Texture(int width, int height, std::uint64_t id) : width_(width), height_(height), id_(id) {}

  int width_;
  int height_;
  std::uint64_t id_;
  mutable PixelBuffer pixels_;
  mutable std::function<void(PixelBuffer&)> paint_;
};

}  // namespace platform
