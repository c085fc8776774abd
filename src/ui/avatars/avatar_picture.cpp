#include "ui/avatars/avatar_picture.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <span>

#include "platform/net/download_cache.h"
#include "platform/render/image_decode.h"
#include "platform/render/texture.h"

namespace Quenfold {
namespace {

AvatarPicture::Limits& CurrentLimits() {
  static AvatarPicture::Limits limits;
  return limits;
}

constexpr std::size_t kMaxAddressLength = 2048;

}  // namespace

const AvatarPicture::Limits& AvatarPicture::GetLimits() { return CurrentLimits(); }
void AvatarPicture::SetLimitsForTests(const Limits& limits) { CurrentLimits() = limits; }
void AvatarPicture::ResetForTests() { CurrentLimits() = Limits{}; }

bool AvatarPicture::IsAllowedAddress(std::string_view address) {
  constexpr std::string_view kScheme = "https://";
  if (address.size() <= kScheme.size() || address.size() > kMaxAddressLength) return false;
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    const char c = address[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kScheme[i]) return false;
  }
  for (unsigned char c : address) {
    if (c <= 0x20 || c >= 0x7f || c == '\\') return false;
  }
  const std::string_view rest = address.substr(kScheme.size());
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  return !authority.empty() && authority.find('@') == std::string_view::npos && authority.front() != ':';
}

bool AvatarPicture::IsBundleEntryName(std::string_view name) {
  if (name.empty() || name.size() > 32) return false;
  for (char c : name) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

AvatarPicture::TextureRef AvatarPicture::Decode(std::string_view body) {
  if (body.empty() || body.size() > GetLimits().maxBytes) return nullptr;
  auto bytes = std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
  std::optional<platform::PixelBuffer> pixels = platform::DecodeImage(bytes);
  if (!pixels) return nullptr;
  return platform::Texture::Create(std::move(*pixels));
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
        onDone(in.bad() ? nullptr : Decode(body));
      });
}

}  // namespace Quenfold
