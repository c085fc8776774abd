/*
 * Turns encoded PNG bytes from disk files, binary resources and bundle text assets into textures,
 * and wraps them in sprites where asked. The loaders pass their bytes through Decode, so damaged
 * data yields a blank picture while a missing source yields null. Only sprites loaded from disk
 * files are cached here, by path; the other loaders decode again on each call.
 */
#include "core/assets/image_util.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <span>

#include "core/assets/asset_bundle_loader.h"
#include "core/util/logger.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/png.h"
#include "platform/render/texture.h"
#include "platform/system/asset.h"
#include "platform/system/resources.h"
#include "platform/ui/sprite.h"

namespace Quenfold {
namespace {

// Keyed by the path text exactly as given, so two spellings of one file make two entries.
std::map<std::string, ImageUtil::SpriteRef>& FileSprites() {
  static std::map<std::string, ImageUtil::SpriteRef> cache;
  return cache;
}

// A texture of the asked size replaced by the decoded picture; undecodable bytes keep the blank.
ImageUtil::TextureRef Decode(const std::string& bytes, int width, int height) {
  auto data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  std::optional<platform::PixelBuffer> pixels = platform::DecodePng(std::span<const std::uint8_t>(data, bytes.size()));
  // Width and height count only for the blank: a 64x64 picture asked for as 2x2 stays 64x64.
  return platform::Texture::Create(pixels ? std::move(*pixels) : platform::PixelBuffer(width, height));
}

ImageUtil::SpriteRef SpriteOf(const std::string& name, ImageUtil::TextureRef texture) {
  return texture ? platform::Sprite::FromTexture(name, std::move(texture)) : nullptr;
}

}  // namespace

ImageUtil::SpriteRef ImageUtil::LoadSpriteFromFile(const std::string& path) {
  auto& cache = FileSprites();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::ifstream in(path, std::ios::binary);
  // A missing file is not cached, so one that appears later is found by the next call.
  if (!in) return nullptr;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SpriteRef sprite = SpriteOf(path, Decode(bytes, 2, 2));
  // Whatever was decoded is kept, including the 2x2 blank of an undecodable file, so a file
  // changed on disk later is not read again until the cache is cleared.
  cache.emplace(path, sprite);
  return sprite;
}

ImageUtil::SpriteRef ImageUtil::LoadSpriteFromBytes(const std::string& resourcePath, int width, int height) {
  std::optional<std::string> bytes = platform::Resources::LoadText(resourcePath);
  if (!bytes) {
    Logger::Warn("No image found at " + resourcePath);
    return nullptr;
  }
  return SpriteOf(resourcePath, Decode(*bytes, width, height));
}

ImageUtil::SpriteRef ImageUtil::LoadSpriteFromAssetBundleBytes(const std::string& bundleName, const std::string& path,
                                                               int width, int height) {
  // The bundle is looked for in the default bundle folder. One that cannot be opened raises an
  // exception, while a missing asset only warns and gives null.
  auto asset = AssetBundleLoader::Instance().LoadAsset<platform::TextAsset>(bundleName, path);
  if (!asset) {
    Logger::Warn("No image found at " + path);
    return nullptr;
  }
  return LoadSpriteFromTextAsset(*asset, width, height);
}

ImageUtil::SpriteRef ImageUtil::LoadSpriteFromTextAsset(const platform::TextAsset& asset, int width, int height) {
  // The sprite is named after the asset itself, also when it was loaded by a bundle path.
  return SpriteOf(asset.Name(), Decode(asset.Text(), width, height));
}

ImageUtil::TextureRef ImageUtil::LoadTextureFromBytes(const std::string& resourcePath, int width, int height) {
  std::optional<std::string> bytes = platform::Resources::LoadText(resourcePath);
  // Unlike the sprite loader, this gives null for a missing resource without a warning.
  return bytes ? Decode(*bytes, width, height) : nullptr;
}

ImageUtil::TextureRef ImageUtil::LoadTextureFromTextAsset(const platform::TextAsset& asset, int width, int height) {
  return Decode(asset.Text(), width, height);
}

ImageUtil::TextureRef ImageUtil::LoadTextureFromAssetbundleBytes(const std::string& bundleName, const std::string& path,
                                                                 int width, int height) {
  auto asset = AssetBundleLoader::Instance().LoadAsset<platform::TextAsset>(bundleName, path);
  // A missing asset gives null silently, but a missing bundle has already raised in the line
  // above.
  return asset ? Decode(asset->Text(), width, height) : nullptr;
}

// Sprites already handed out stay alive through their shared pointers.
void ImageUtil::ResetForTests() { FileSprites().clear(); }

}  // namespace Quenfold
