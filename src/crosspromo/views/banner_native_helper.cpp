/*
 * Guards the way out of the game to other apps, store pages and web addresses. Bundle ids pass
 * IsBundleId before the device is asked about them, an app is started or a store page is opened.
 * Outgoing store links are put together by StoreLink, which expects a referral already escaped by
 * EscapeDataString.
 */
#include "crosspromo/views/banner_native_helper.h"

#include <regex>

#include "core/config/config_manager.h"
#include "core/config/config_store.h"
#include "core/util/logger.h"
#include "platform/system/package_manager.h"
#include "platform/system/url_opener.h"

namespace Quenfold {

bool BannerNativeHelper::IsBundleId(const std::string& bundleId) {
  // Needs a leading letter and at least one dot with something after it: "abc.d1" matches, while
  // "abc", "abc..d" and "a-b.c" do not. Being static, the pattern is compiled once.
  static const std::regex dotted("^[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z0-9_]+)+$");
  return std::regex_match(bundleId, dotted);
}

bool BannerNativeHelper::CheckApplicationOnDevice(const std::string& bundleId, const std::string& /*iOSAppId*/) {
  if (bundleId.empty() || !IsBundleId(bundleId)) return false;
  return platform::PackageManager::HasLaunchIntent(bundleId);
}

void BannerNativeHelper::OpenApplicationOnDevice(const std::string& bundleId) {
  // The id is tested first, so a malformed one never reaches StartApplication. Both failures end
  // in the same warning.
  if (!IsBundleId(bundleId) || !platform::PackageManager::StartApplication(bundleId)) {
    Logger::Warn("Could not open app " + bundleId + " on device!");
  }
}

void BannerNativeHelper::OpenApplicationStorePage(const std::string& bundleId, const std::string& /*iosAppId*/,
                                                  const std::string& url, const std::string& refferal) {
  // A bundle id takes precedence over the address: a malformed one ends here with a warning and
  // does not fall back to `url`.
  if (!bundleId.empty()) {
    if (!IsBundleId(bundleId)) return Logger::Warn("Not a bundle id, no store page: " + bundleId);
    return platform::UrlOpener::Open(StoreLink(bundleId, refferal));
  }
  if (url.empty()) return;
  // Only secure web addresses leave the game; a campaign cannot hand over any other scheme.
  if (url.rfind("https://", 0) != 0) return Logger::Warn("Not an https address, not opened: " + url);
  platform::UrlOpener::Open(url);
}

std::string BannerNativeHelper::StoreLink(const std::string& bundleId, const std::string& refferal) {
  return ConfigManager::ConfigStore().Store_url_base() + bundleId + "&referrer=" + refferal;
}

std::string BannerNativeHelper::EscapeDataString(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char c : text) {
    // As a plain char, a byte above 127 could be negative and index outside kHex. '=' is 0x3D and
    // becomes "%3D".
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' || byte == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

}  // namespace Quenfold
