#include "platform/render/texture.h"

#include <algorithm>
#include <atomic>

namespace platform {
namespace {

std::uint64_t NextId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace

std::shared_ptr<const Texture> Texture::Create(PixelBuffer pixels) {
  auto texture = std::shared_ptr<Texture>(new Texture(pixels.width, pixels.height, NextId()));
  texture->pixels_ = std::move(pixels);
  return texture;
}

std::shared_ptr<const Texture> Texture::CreatePainted(int width, int height,
                                                      std::function<void(PixelBuffer&)> paint) {
  auto texture = std::shared_ptr<Texture>(new Texture(std::max(width, 0), std::max(height, 0), NextId()));
  texture->paint_ = std::move(paint);
  return texture;
}

const PixelBuffer& Texture::Pixels() const {
  if (paint_ && pixels_.Empty() && width_ > 0 && height_ > 0) {
    pixels_ = PixelBuffer(width_, height_);
    paint_(pixels_);
  }
  return pixels_;
}

void Texture::ReleasePixels() const {
  if (paint_) pixels_ = PixelBuffer();
}

}  // namespace platform
