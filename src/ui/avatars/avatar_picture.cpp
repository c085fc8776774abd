/*
 * Turns addresses and bundle entry names into textures and sprites. Download checks the address,
 * fetches through the cache, reads the file back and passes the body to Decode, with null as the
 * answer at any step that fails. BundleSprite and BundleTexture load through Shared, which keeps
 * only weak references. One set of limits, held in CurrentLimits, governs both fetching and
 * decoding.
 */
#include "ui/avatars/avatar_picture.h"

#include <fstream>
#include <map>
#include <iterator>
#include <optional>
#include <span>

#include "core/assets/image_util.h"
#include "platform/net/download_cache.h"
#include "platform/render/image_decode.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite.h"

namespace Quenfold {
namespace {

AvatarPicture::Limits& CurrentLimits() {
  static AvatarPicture::Limits limits;
  return limits;
}

constexpr std::size_t kMaxAddressLength = 2048;

// Keyed by bundle and entry; the values expire with the last avatar that shows them.
template <class T>
std::shared_ptr<const T> Shared(std::map<std::string, std::weak_ptr<const T>>& cache, const std::string& key,
                                const std::function<std::shared_ptr<const T>()>& load) {
  auto it = cache.find(key);
  if (it != cache.end()) {
    if (auto alive = it->second.lock()) return alive;
  }
  // A miss is the moment to drop dead entries, so the map does not grow with every picture ever
  // shown. If load throws or gives null, nothing is stored and the next request tries again.
  std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
  std::shared_ptr<const T> loaded = load();
  if (loaded) cache[key] = loaded;
  return loaded;
}

}  // namespace

const AvatarPicture::Limits& AvatarPicture::GetLimits() { return CurrentLimits(); }
void AvatarPicture::SetLimitsForTests(const Limits& limits) { CurrentLimits() = limits; }
void AvatarPicture::ResetForTests() { CurrentLimits() = Limits{}; }

bool AvatarPicture::IsAllowedAddress(std::string_view address) {
  constexpr std::string_view kScheme = "https://";
  // The scheme alone, 8 characters, is refused: something must follow it.
  if (address.size() <= kScheme.size() || address.size() > kMaxAddressLength) return false;
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    const char c = address[i];
    // Capitals are lowered before comparing, so the scheme matches in either case.
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kScheme[i]) return false;
  }
  for (unsigned char c : address) {
    if (c <= 0x20 || c >= 0x7f || c == '\\') return false;
  }
  const std::string_view rest = address.substr(kScheme.size());
  // The host part ends at the first slash, question mark or hash, so an @ counts only before that:
  // after the scheme, a@b/c is refused and a/b@c passes. A leading colon would be a port without a
  // host.
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  return !authority.empty() && authority.find('@') == std::string_view::npos && authority.front() != ':';
}

// "44" passes, while "-5" and "default_0" do not.
bool AvatarPicture::IsBundleEntryName(std::string_view name) {
  if (name.empty() || name.size() > 32) return false;
  for (char c : name) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

AvatarPicture::TextureRef AvatarPicture::Decode(std::string_view body) {
  // Size is checked before the decoder sees the body; exactly maxBytes still passes.
  if (body.empty() || body.size() > GetLimits().maxBytes) return nullptr;
  auto bytes = std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
  std::optional<platform::PixelBuffer> pixels = platform::DecodeImage(bytes);
  if (!pixels) return nullptr;
  return platform::Texture::Create(std::move(*pixels));
}

AvatarPicture::SpriteRef AvatarPicture::BundleSprite(const std::string& bundle, const std::string& name, int width,
                                                     int height) {
  static std::map<std::string, std::weak_ptr<const platform::Sprite>> cache;
  return Shared<platform::Sprite>(cache, bundle + '/' + name, [&] {
    return ImageUtil::LoadSpriteFromAssetBundleBytes(bundle, name, width, height);
  });
}

AvatarPicture::TextureRef AvatarPicture::BundleTexture(const std::string& bundle, const std::string& name, int width,
                                                       int height) {
  static std::map<std::string, std::weak_ptr<const platform::Texture>> cache;
  return Shared<platform::Texture>(cache, bundle + '/' + name, [&] {
    return ImageUtil::LoadTextureFromAssetbundleBytes(bundle, name, width, height);
  });
}

void AvatarPicture::Download(const std::string& address, Callback onDone) {
  if (!IsAllowedAddress(address)) {
    onDone(nullptr);
    return;
  }
  const Limits& limits = GetLimits();
  platform::DownloadCache::Limits fetchLimits{limits.maxBytes, limits.timeoutMs, limits.sameHostRedirects};
  platform::DownloadCache::Instance().Fetch(
      address, {}, fetchLimits, [onDone = std::move(onDone)](const platform::DownloadCache::Result& result) {
        if (!result.ok) {
          onDone(nullptr);
          return;
        }
        std::ifstream in(result.path, std::ios::binary);
        std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that could not be opened gives an empty body, which Decode answers with null.
        // Decode reads the limits now, not those the fetch began with.
        onDone(in.bad() ? nullptr : Decode(body));
      });
}

}  // namespace Quenfold
