#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Sprite;
class Texture;
}  // namespace platform

namespace Quenfold {

// The rules a picture from player data goes through: where it may come from, how much may come,
// and what may be decoded of it; and bundle entry names taken from player data.
class AvatarPicture {
 public:
  using TextureRef = std::shared_ptr<const platform::Texture>;
  using SpriteRef = std::shared_ptr<const platform::Sprite>;
  // Null when the picture could not be had.
  using Callback = std::function<void(TextureRef)>;

  struct Limits {
    std::size_t maxBytes = 1024 * 1024;
    long timeoutMs = 10'000;
    int sameHostRedirects = 3;
  };
  static const Limits& GetLimits();
  static void SetLimitsForTests(const Limits& limits);
  static void ResetForTests();

  // An https address with a host and nothing a request could be steered by (blanks, control
  // characters, user info), at most 2048 characters.
  static bool IsAllowedAddress(std::string_view address);
  // A bundle entry name: 1 to 32 ASCII digits, never a path.
  static bool IsBundleEntryName(std::string_view name);
  // A PNG or JPEG body within the byte limit, decoded within the engine's size limit.
  static TextureRef Decode(std::string_view body);
  // A bundle picture, decoded once while any avatar shows it (the avatars of a bracket show the
  // same players many times): nothing is kept once no avatar holds it. Errors of the bundle
  // reach the caller.
  static SpriteRef BundleSprite(const std::string& bundle, const std::string& name, int width, int height);
  static TextureRef BundleTexture(const std::string& bundle, const std::string& name, int width, int height);

  // Fetches (through the download cache) and decodes; the callback runs on the main thread,
  // at once for a refused address or a cached picture.
  static void Download(const std::string& address, Callback onDone);
};

}  // namespace Quenfold
