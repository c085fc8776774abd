#pragma once

#include <memory>
#include <string>

namespace platform {
class Sprite;
class Texture;
class TextAsset;
}  // namespace platform

namespace Quenfold {

// Pictures from files, binary resources and asset bundles. Sprites cover the whole texture.
// Main thread only; the sprite cache of files lives for the process.
class ImageUtil {
 public:
  using SpriteRef = std::shared_ptr<const platform::Sprite>;
  using TextureRef = std::shared_ptr<const platform::Texture>;

  // The cached sprite of the path, else the file decoded and cached; none for a missing file.
  static SpriteRef LoadSpriteFromFile(const std::string& path);
  // None, with the warning "No image found at <path>", when there is no such resource.
  static SpriteRef LoadSpriteFromBytes(const std::string& resourcePath, int width, int height);
  static SpriteRef LoadSpriteFromAssetBundleBytes(const std::string& bundleName, const std::string& path, int width,
                                                  int height);
  static SpriteRef LoadSpriteFromTextAsset(const platform::TextAsset& asset, int width, int height);

  static TextureRef LoadTextureFromBytes(const std::string& resourcePath, int width, int height);
  static TextureRef LoadTextureFromTextAsset(const platform::TextAsset& asset, int width, int height);
  static TextureRef LoadTextureFromAssetbundleBytes(const std::string& bundleName, const std::string& path, int width,
                                                    int height);

  static void ResetForTests();
};

}  // namespace Quenfold
