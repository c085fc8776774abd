#include "platform/render/texture.h"

#include <atomic>

namespace platform {

std::shared_ptr<const Texture> Texture::Create(PixelBuffer pixels) {
  static std::atomic<std::uint64_t> nextId{1};
  return std::shared_ptr<const Texture>(new Texture(std::move(pixels), nextId++));
}

}  // namespace platform
