#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/render/texture.h"
#include "platform/system/asset.h"

namespace platform {

// A picture the build ships under an address (a tag, a pack picture), shown by a raw image.
class TextureAsset final : public Asset {
 public:
  TextureAsset(std::string name, std::shared_ptr<const Texture> texture)
      : Asset(std::move(name)), texture_(std::move(texture)) {}

  const std::shared_ptr<const Texture>& GetTexture() const { return texture_; }
  std::string ToString() const override { return Name() + " (Texture)"; }

 private:
  std::shared_ptr<const Texture> texture_;
};

}  // namespace platform
